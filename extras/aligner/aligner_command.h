// The command line that runs one aligner program on a FASTA file.
#pragma once

#include "aligner_settings.h"
#include "sequence_kind.h"

#include <string>
#include <vector>

namespace qvalign {

struct AlignerCommand {
    std::vector<std::string> argv;   // argv[0] is the program to execute
    bool alignmentOnStdout = false;  // the program writes the alignment to standard output
};

// Builds the arguments that align the sequences of inputFasta, of the given kind, into
// outputFasta (aligned FASTA). When alignmentOnStdout is set the caller sends standard output
// there. MUSCLE takes no type and judges the letters itself.
AlignerCommand BuildAlignerCommand(const AlignerSettings& settings, const std::string& inputFasta,
                                   const std::string& outputFasta,
                                   SequenceKind kind = SequenceKind::Protein);

}  // namespace qvalign
