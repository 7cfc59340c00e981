// Parsing of quiravo-cli's options and operands, and the texts of --help and usage errors.
#include "cli_arguments.h"

#include <cstdio>
#include <filesystem>

#include "cli_commands.h"
#include "cli_output_module.h"

namespace qv::cli {

// The literals join into one string, so each line carries its own line break. The options named
// here are matched by entries in kOptions, except -h, which ParseArguments handles itself; a new
// option has to be added in both places.
const char* const HelpText =
    "usage: quiravo-cli [--settings FILE] COMMAND ...\n"
    "\n"
    "commands:\n"
    "  formats                          list the import and export file types\n"
    "  libraries                        load every library the settings name, show where\n"
    "                                   each was found (exit 1 when one is missing)\n"
    "  convert IN OUT [--type TYPE] [--cut]\n"
    "                                   read every sequence of IN, write OUT\n"
    "  align IN OUT [--type TYPE] [--cut]\n"
    "                                   as convert, with the aligner applied in between\n"
    "  score IN [--mode abs|percent|ident]\n"
    "                                   print the PAM250 similarity table of IN\n"
    "  tree IN OUT.nwk [--method nj|upgma|fasttree] [--distance identity|pam250|kimura]\n"
    "                                   write the neighbour-joining or UPGMA tree of IN as\n"
    "                                   Newick (OUT - for standard output)\n"
    "  distances IN [--distance identity|pam250|kimura]\n"
    "                                   print the distances of IN as a PHYLIP square matrix\n"
    "  print IN OUT.pdf [--ruler] [--colours [SCHEME]] [--diff]\n"
    "          [--annotations ROWS]\n"
    "                                   print every sequence of IN into a PDF file\n"
    "  picture IN OUT.bmp|OUT.wmf [--colours [SCHEME]] [--annotations ROWS]\n"
    "                                   save the picture of every sequence of IN\n"
    "  picture IN OUT.svg|OUT.pdf|OUT.png [--colours [SCHEME]] [--wrap N] [--rows A-B]\n"
    "          [--columns A-B] [--dpi N] [--font FAMILY[,SIZE]] [--annotations ROWS]\n"
    "                                   save a figure of IN: names, ruler and letters, in\n"
    "                                   one line or wrapped in blocks of N columns\n"
    "  clean IN OUT [--gap-columns] [--max-gap-fraction F] [--max-identity P]\n"
    "        [--keep first|longest] [--type TYPE] [--cut]\n"
    "                                   remove rows more than P% identical to a kept row,\n"
    "                                   then columns with a gap share above F (0..1), then\n"
    "                                   gap-only columns; print what went, write OUT\n"
    "  --help, -h                       show this text\n"
    "  --version                        show the version\n"
    "\n"
    "IN may be - for standard input (read once; the format is told by the content) and OUT -\n"
    "for standard output (convert and align then need --type; print writes the PDF there).\n"
    "Options may stand anywhere, as --opt VALUE or --opt=VALUE; -- ends the options.\n"
    "TYPE is an export file type text (\"GCG/MSF files\") or an extension (msf); without it\n"
    "OUT's name must match one of the export types' patterns. The settings file defaults to\n"
    "quiravo.ini next to the program (installed: ~/.config/quiravo/quiravo.ini over the\n"
    "shipped defaults, which fill every key it lacks); print and picture take its fonts and\n"
    "colour scheme; --colours SCHEME (or --colours=SCHEME) draws in the scheme of that name,\n"
    "named as in Preferences (\"Clustal X\", Zappo, BLOSUM62, a scheme of the settings).\n"
    "print and picture never open a window: they always draw on Qt's offscreen platform.\n"
    "A file of more sequences than a document holds (100000) fails unless --cut keeps the\n"
    "first ones (every command takes it).\n"
    "ROWS names the annotation rows drawn under the alignment, separated by commas:\n"
    "conservation, quality, consensus, occupancy, file (the file's #=GC lines).\n"
    "exit status: 0 success, 1 failure, 2 usage error\n";

namespace {

// Scheme: an optional value, given as --opt=VALUE, or as the next word when that word cannot be
// an operand (not an option, not "-", no existing file, no .pdf, .bmp, .wmf, .svg or .png name).
enum class Takes { Nothing, Value, Scheme };

// Decides whether the word after a bare --colours is its scheme. In "--colours Zappo" the word is
// taken, unless a file of that name exists; in "--colours in.msf out.pdf" an existing in.msf stays
// an operand and the option has no scheme.
bool SchemeWord(const std::string& w)
{
    if (w.empty() || w[0] == '-')
        return false;
    for (const char* ext : {".pdf", ".bmp", ".wmf", ".svg", ".png"}) {
        const std::string e(ext);
        // The length check comes first because the subtraction would wrap round for a word shorter
        // than the extension. The comparison is case-sensitive.
        if (w.size() >= e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0)
            return false;
    }
    // With the error code, a path that cannot be examined raises no exception; it counts as not
    // existing, and the word is taken as a scheme.
    std::error_code ec;
    return !std::filesystem::exists(w, ec);
}

// The name includes its leading dashes, and takes settles how ParseArguments looks for a value
// before it considers which option it has.
struct OptionRule {
    const char* name;
    Takes takes;
};

// The order of entries has no effect, as Rule compares whole names. An option missing from this
// table is refused as unknown, even if ParseArguments has a branch for it.
const OptionRule kOptions[] = {
    {"--help", Takes::Nothing},        {"--version", Takes::Nothing},
    {"--ruler", Takes::Nothing},       {"--colours", Takes::Scheme},
    {"--diff", Takes::Nothing},        {"--cut", Takes::Nothing},
    {"--settings", Takes::Value},      {"--type", Takes::Value},
    {"--mode", Takes::Value},          {"--wrap", Takes::Value},
    {"--rows", Takes::Value},          {"--columns", Takes::Value},
    {"--dpi", Takes::Value},           {"--font", Takes::Value},
    {"--gap-columns", Takes::Nothing}, {"--max-gap-fraction", Takes::Value},
    {"--max-identity", Takes::Value},  {"--keep", Takes::Value},
    {"--annotations", Takes::Value},   {"--method", Takes::Value},
    {"--distance", Takes::Value},
};

// Only the exact spelling matches, so an abbreviation such as "--rule" is not taken for --ruler. A
// null result means an unknown option.
const OptionRule* Rule(const std::string& name)
{
    for (const OptionRule& r : kOptions)
        if (name == r.name)
            return &r;
    return nullptr;
}

}  // namespace

// Returns an empty string on success and otherwise the text of the first usage error. out is
// filled along the way and keeps what was read before an error. Operands and option names are
// appended, so out should start empty; of a value option given twice, the last value stands.
std::string ParseArguments(const std::vector<std::string>& args, CliArguments& out)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is an operand because it stands for standard input or output. Once "--" has
        // been seen, later words are operands too, even those that begin with dashes.
        if (optionsEnded || a == "-" || a.size() < 2 || a[0] != '-') {
            out.words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Help ends the parsing at once, so mistakes further along are not reported, while one
        // found earlier has already returned its error.
        if (a == "-h") {
            out.help = true;
            return {};
        }
        if (a[1] != '-') {
            // A single-dash word other than -h is taken as a name, as it always was.
            out.words.push_back(a);
            continue;
        }
        // The first equals sign splits the word, so a value may contain more of them: "--type=a=b"
        // gives the value "a=b". Without one, eq is npos and substr returns the whole word as the
        // name.
        const size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        const OptionRule* rule = Rule(name);
        if (!rule)
            return "unknown option " + name;
        std::string value;
        // A switch refuses any attached value, even an empty one: both "--cut=1" and "--cut=" are
        // errors.
        if (rule->takes == Takes::Nothing) {
            if (eq != std::string::npos)
                return name + " takes no value";
        } else if (rule->takes == Takes::Scheme) {
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                // An equals sign announces a scheme, so an empty one is an error here, whereas
                // --colours alone is valid and leaves the value empty.
                if (value.empty())
                    return name + "= needs a scheme name";
            } else if (i + 1 < args.size() && SchemeWord(args[i + 1])) {
                // Advancing i consumes the word, which would otherwise be read again as an
                // operand.
                value = args[++i];
            }
            // Assigned even when empty, so a later bare --colours clears a scheme named by an
            // earlier one.
            out.colourScheme = value;
        } else if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, so a value may begin with a dash;
            // SchemeWord is consulted for --colours alone.
            value = args[++i];
        } else {
            return name + " needs a value";
        }
        // This comes after the value checks, so "--help=x" is reported as an error instead of
        // showing the help. Like -h, these two leave the remaining words unread.
        if (name == "--help" || name == "--version") {
            (name == "--help" ? out.help : out.version) = true;
            return {};
        }
        // Catches both "--type=" and an empty word following the option. Scheme options are left
        // out because an empty value is allowed for them.
        if (rule->takes == Takes::Value && value.empty())
            return name + " needs a value";
        // --cut and --settings apply whatever the command is, and are not entered in given as the
        // options below are.
        if (name == "--cut") {
            out.cut = true;
        } else if (name == "--settings") {
            out.settings = value;
        } else {
            // Names are kept in the order given, repeats included. Values are stored as plain
            // text, so a malformed number is not noticed here. The last branch serves --ruler,
            // --colours and --diff; a new table entry without a branch of its own would end there
            // and set the diff flag.
            out.given.push_back(name);
            if (name == "--type")
                out.type = value;
            else if (name == "--mode")
                out.mode = value;
            else if (name == "--wrap")
                out.wrap = value;
            else if (name == "--rows")
                out.rows = value;
            else if (name == "--columns")
                out.columns = value;
            else if (name == "--dpi")
                out.dpi = value;
            else if (name == "--font")
                out.font = value;
            else if (name == "--gap-columns")
                out.gapColumns = true;
            else if (name == "--max-gap-fraction")
                out.maxGapFraction = value;
            else if (name == "--max-identity")
                out.maxIdentity = value;
            else if (name == "--keep")
                out.keep = value;
            else if (name == "--annotations")
                out.annotations = value;
            else if (name == "--method")
                out.method = value;
            else if (name == "--distance")
                out.distance = value;
            else
                out.printFlags |= name == "--ruler"     ? QV_CLI_PRINT_RULER
                                  : name == "--colours" ? QV_CLI_PRINT_COLOURS
                                                        : QV_CLI_PRINT_DIFF;
        }
    }
    // Success says that the options were well formed; neither the command word nor the number of
    // operands has been checked.
    return {};
}

}  // namespace qv::cli
