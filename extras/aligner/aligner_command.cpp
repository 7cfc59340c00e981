// Command lines of the supported aligners (Clustal Omega 1.2, MAFFT 7, MUSCLE 5, Kalign 3),
// each asked for an alignment of the sequences' kind in aligned FASTA.
#include "aligner_command.h"

namespace qvalign {

AlignerCommand BuildAlignerCommand(const AlignerSettings& settings, const std::string& inputFasta,
                                   const std::string& outputFasta, SequenceKind kind)
{
    // A kind that is neither Protein nor Rna is passed on as DNA.
    const bool protein = kind == SequenceKind::Protein;
    const char* const clustalType = protein                     ? "--seqtype=Protein"
                                    : kind == SequenceKind::Rna ? "--seqtype=RNA"
                                                                : "--seqtype=DNA";
    const char* const kalignType = protein ? "protein" : kind == SequenceKind::Rna ? "rna" : "dna";
    AlignerCommand cmd;
    // A configured path wins over the bare name.
    const std::string exe =
        settings.programPath.empty() ? settings.programName : settings.programPath;
    // Each argument is an element of its own, so a path with blanks needs no quoting here.
    switch (settings.program) {
    case AlignerProgram::ClustalOmega:
        // Input order keeps the rows in the order they were written, and --force lets the program
        // overwrite an output file that already exists.
        cmd.argv = {exe,         "-i",          inputFasta,  "-o",
                    outputFasta, "--outfmt=fa", clustalType, "--output-order=input-order",
                    "--force"};
        break;
    case AlignerProgram::Mafft:
        // MAFFT has one switch for DNA and RNA alike. It prints the alignment, so the flag below
        // makes RunAligner send standard output to the output file; --quiet keeps progress reports
        // out of standard error, whose end is shown to the user on failure.
        cmd.argv = {exe, "--auto", protein ? "--amino" : "--nuc", "--quiet", inputFasta};
        cmd.alignmentOnStdout = true;
        break;
    case AlignerProgram::Muscle:
        cmd.argv = {exe, "-align", inputFasta, "-output", outputFasta};
        break;
    case AlignerProgram::Kalign:
        cmd.argv = {exe,        "-i",    inputFasta, "-o",      outputFasta,
                    "--format", "fasta", "--type",   kalignType};
        break;
    }
    return cmd;
}

}  // namespace qvalign
