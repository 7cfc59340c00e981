"""Prints the records Biopython reads from a file as "name<TAB>letters" lines, one per record.

Usage: read_with_biopython.py FORMAT PATH
"""
import sys

from Bio import SeqIO

for record in SeqIO.parse(sys.argv[2], sys.argv[1]):
    # SWISS-PROT records carry the accession as id; the entry name is what other readers show.
    name = record.name if sys.argv[1] == "swiss" else record.id
    print(f"{name}\t{record.seq}")
