// quiravo-cli's command line: options before, between or after the operands, "--opt=value" as
// well as "--opt value", "--" ending the options, "-" an operand (standard input or output).
#pragma once

#include <string>
#include <vector>

namespace qv::cli {

struct CliArguments {
    bool help = false;
    bool version = false;
    std::string settings, type, mode;
    std::string annotations;         // --annotations: the rows print and picture draw
    std::string method, distance;    // tree and distances
    std::vector<std::string> words;  // the command and its operands
    std::vector<std::string> given;  // the options given, without --settings and --cut
    int printFlags = 0;              // QV_CLI_PRINT_*
    std::string colourScheme;  // --colours SCHEME: the scheme to draw in (empty: the settings')
    bool cut = false;
    // The figure options of picture, as given (checked by the command).
    std::string wrap, rows, columns, dpi, font;
    // clean: --gap-columns, and the texts of --max-gap-fraction, --max-identity and --keep
    bool gapColumns = false;
    std::string maxGapFraction, maxIdentity, keep;
};

// Parses args (without the program name). Returns an empty text, or the usage error to report.
// --help and --version end the parse: what follows them is not looked at.
std::string ParseArguments(const std::vector<std::string>& args, CliArguments& out);

// The whole help text (the synopsis and UsageError are in cli_commands.h).
extern const char* const HelpText;

}  // namespace qv::cli
