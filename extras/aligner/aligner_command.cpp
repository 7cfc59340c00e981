// Command lines of the supported aligners (Clustal Omega 1.2, MAFFT 7, MUSCLE 5, Kalign 3),
// each asked for protein alignment in aligned FASTA.
#include "aligner_command.h"

namespace qvalign {

AlignerCommand BuildAlignerCommand(const AlignerSettings& settings, const std::string& inputFasta,
                                   const std::string& outputFasta)
{
    AlignerCommand cmd;
    const std::string exe =
        settings.programPath.empty() ? settings.programName : settings.programPath;
    switch (settings.program) {
    case AlignerProgram::ClustalOmega:
        cmd.argv = {exe,         "-i",          inputFasta,          "-o",
                    outputFasta, "--outfmt=fa", "--seqtype=Protein", "--output-order=input-order",
                    "--force"};
        break;
    case AlignerProgram::Mafft:
        cmd.argv = {exe, "--auto", "--amino", "--quiet", inputFasta};
        cmd.alignmentOnStdout = true;
        break;
    case AlignerProgram::Muscle:
        cmd.argv = {exe, "-align", inputFasta, "-output", outputFasta};
        break;
    case AlignerProgram::Kalign:
        cmd.argv = {exe,        "-i",    inputFasta, "-o",     outputFasta,
                    "--format", "fasta", "--type",   "protein"};
        break;
    }
    return cmd;
}

}  // namespace qvalign
