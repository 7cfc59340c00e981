"""Writes the records of a FASTA file in another format with Biopython.

Usage: write_with_biopython.py FORMAT IN.fasta OUT
"""
import sys

from Bio import SeqIO

records = list(SeqIO.parse(sys.argv[2], "fasta"))
for record in records:
    record.annotations["molecule_type"] = "protein"
SeqIO.write(records, sys.argv[3], sys.argv[1])
