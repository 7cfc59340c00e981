// The command line that runs one aligner program on a FASTA file.
#pragma once

#include "aligner_settings.h"

#include <string>
#include <vector>

namespace qvalign {

struct AlignerCommand {
    std::vector<std::string> argv;   // argv[0] is the program to execute
    bool alignmentOnStdout = false;  // the program writes the alignment to standard output
};

// Builds the arguments that align the protein sequences of inputFasta into outputFasta
// (aligned FASTA). When alignmentOnStdout is set the caller sends standard output there.
AlignerCommand BuildAlignerCommand(const AlignerSettings& settings, const std::string& inputFasta,
                                   const std::string& outputFasta);

}  // namespace qvalign
