// quiravo-cli as a user runs it: listing, conversions between every pair of writable
// formats (read back by the core and by EMBOSS seqret), alignment, scoring, PDF printing and
// pictures (read by poppler, ImageMagick and libwmf), exit codes and the messages on
// standard error, and which commands load Qt.
#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "filter_entries.h"
#include "host_fixture.h"
#include "open_path.h"
#include "plugin_library.h"
#include "shell_command.h"

namespace {

using namespace qvt;

// What one run of the tool leaves behind. The code is the exit status, or -1 when the status from
// system() is not that of a normal exit, so a crash can never pass for one of the expected codes
// 0, 1 or 2.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s)
{
    return qvtest::ShellQuote(s);
}

// envPrefix: an `env` command line that changes the tool's environment ("" for none).
CliRun Cli(const ScratchDir& dir, const std::vector<std::string>& args,
           const std::string& envPrefix = "")
{
    // The prefix goes in unquoted because it is shell text of its own, so it has to end with a
    // blank or it would run into the tool's path. Each argument is quoted by itself, which keeps a
    // value such as "ClustalV files" a single word.
    std::string cmd = envPrefix + Quote(BinDir() + "quiravo-cli");
    for (const auto& a : args)
        cmd += " " + Quote(a);
    // Both streams go to fixed names in dir, so a later run in the same directory replaces the
    // texts of an earlier one. Callers get copies in the CliRun and may reuse dir, but two runs
    // must not share a directory at the same time.
    cmd += " >" + Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stdout")),
            ReadFile(dir.File("stderr"))};
}

// The alignment that serves as the large input. Several tests rely on its holding 45 sequences, so
// replacing the sample means changing those counts and the " 45 " that starts the expected PHYLIP
// header.
std::string Sample()
{
    return BinDir() + "samples/globins.msf";
}

// Writes the text as quiravo.ini in dir and returns its path. The name is fixed, so a second call
// for the same directory overwrites the first text, and a path returned earlier then stands for
// the new settings.
std::string Settings(const ScratchDir& dir, const std::string& text = ShippedSettings())
{
    WriteFile(dir.File("quiravo.ini"), text);
    return dir.File("quiravo.ini");
}

// The two lists run in parallel: letters[i] is the row that belongs to names[i].
struct Seqs {
    std::vector<std::string> names, letters;
};

// Reads a file through the core inside the test process, not through the tool, so a writer's
// mistake cannot be hidden by the command line around it. It uses a scratch directory and shipped
// settings of its own, which makes the result independent of the settings a test gave to the tool.
Seqs ReadBack(const std::string& path)
{
    const ScratchDir dir("readback");
    HostSetup h(dir, ShippedSettings());
    // Any result but 1 gives empty lists instead of a test failure here. Callers therefore compare
    // names or sizes before they index a row, and an unreadable file shows up as that mismatch.
    const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
    if (r.result != 1)
        return {};
    return {Names(*r.doc), Letters(*r.doc)};
}

// Brings rows from different formats to one spelling before they are compared: '.' and '~' become
// '-', and letters become capitals, so "ac.d~" turns into "AC-D-". Positions are kept, so a gap
// that moved still counts as a difference.
std::string Normal(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : s)
        c = c == '.' || c == '~' ? '-'
                                 : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(Cli, FormatsListsTheTypesInSettingsOrder)
{
    const ScratchDir dir("formats");
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "formats"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string expected = "import:\n";
    // The expected text is built from the same settings file the tool reads, in the order
    // DialogFileTypes returns the entries. An entry added to the shipped settings needs no change
    // here.
    for (const auto& e : qv::DialogFileTypes(dir.File("quiravo.ini"), qv::OpenSection))
        expected += "  " + e.key + "\t" + e.library + "\t" + e.pattern + "\n";
    expected += "export:\n";
    for (const auto& e : qv::DialogFileTypes(dir.File("quiravo.ini"), qv::SaveSection))
        expected += "  " + e.key + "\t" + e.library + "\t" + e.pattern + "\n";
    EXPECT_EQ(r.out, expected);
    // One entry is also checked literally. If both sides found no types at all, the comparison
    // above would still hold with nothing but the two headings.
    EXPECT_NE(r.out.find("PEARSON files\trdssq.so"), std::string::npos);
}

// Each file passes through two conversions, sample to a and a to b, and the end is compared with
// the sample itself, so a loss in either step is seen. Six formats give 36 pairs, among them each
// format into itself.
TEST(Cli, ConvertsBetweenEveryPairOfWritableFormats)
{
    const ScratchDir dir("pairs");
    const std::string settings = Settings(dir);
    const Seqs original = ReadBack(Sample());
    // Stops the test when the sample cannot be read. Without it, empty lists from two failed reads
    // would compare as equal.
    ASSERT_EQ(original.names.size(), 45u);
    const std::vector<std::string> exts = {"msf", "aln", "ssq", "sto", "phy", "nex"};
    for (const auto& a : exts) {
        const std::string first = dir.File("first." + a);
        ASSERT_EQ(Cli(dir, {"--settings", settings, "convert", Sample(), first}).code, 0) << a;
        for (const auto& b : exts) {
            const std::string second = dir.File(a + "_to." + b);
            const CliRun r = Cli(dir, {"--settings", settings, "convert", first, second});
            ASSERT_EQ(r.code, 0) << a << " -> " << b << ": " << r.err;
            // A conversion must also be silent: a warning about changed names, for instance, fails
            // the pair even though the exit code is 0.
            EXPECT_TRUE(r.err.empty()) << a << " -> " << b;
            const Seqs back = ReadBack(second);
            EXPECT_EQ(back.names, original.names) << a << " -> " << b;
            // The sizes must agree before the loop, which indexes the original rows by the
            // positions of the rows read back.
            ASSERT_EQ(back.letters.size(), original.letters.size()) << a << " -> " << b;
            for (size_t i = 0; i < back.letters.size(); ++i)
                EXPECT_EQ(Normal(back.letters[i]), Normal(original.letters[i]))
                    << a << " -> " << b << " row " << i;
        }
    }
}

TEST(Cli, SeqretReadsWhatTheToolWrites)
{
    if (std::system("command -v seqret >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "EMBOSS seqret is not installed";
    const ScratchDir dir("seqret");
    const std::string settings = Settings(dir);
    const Seqs original = ReadBack(Sample());
    // These are partly other extensions than in the pair test (fasta, sth, phylip, nxs), so the
    // longer and alternative spellings have to select a writer as well.
    const char* exts[] = {"msf", "aln", "fasta", "sth", "phylip", "nxs"};
    for (const char* ext : exts) {
        const std::string out = dir.File(std::string("out.") + ext);
        ASSERT_EQ(Cli(dir, {"--settings", settings, "convert", Sample(), out}).code, 0) << ext;
        const std::string fa = dir.File(std::string("seqret_") + ext + ".fa");
        // seqret turns the tool's file into FASTA, which ReadBack then loads, so both programs
        // must agree on names and letters. With -auto it asks no questions and cannot hang waiting
        // for an answer.
        const std::string cmd = "seqret -sequence " + Quote(out) + " -outseq " + Quote(fa) +
                                " -osformat fasta -auto 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ext;
        const Seqs back = ReadBack(fa);
        EXPECT_EQ(back.names, original.names) << ext;
        ASSERT_EQ(back.letters.size(), original.letters.size()) << ext;
        for (size_t i = 0; i < back.letters.size(); ++i)
            EXPECT_EQ(Normal(back.letters[i]), Normal(original.letters[i])) << ext << " " << i;
    }
}

TEST(Cli, TypeByTextOrExtension)
{
    // The types are given as the text of a settings entry, as a bare extension and as an extension
    // with its dot. An empty firstLineStart matches any file, so the MSF case rests on the
    // read-back alone.
    struct TypeCase {
        const char* type;
        const char* firstLineStart;
    } cases[] = {{"ClustalV files", "CLUSTAL"},
                 {"aln", "CLUSTAL"},
                 {".ssq", ">"},
                 {"gcg/msf files", ""},
                 {"stockholm files", "# STOCKHOLM 1.0\n"},
                 {"phylip", " 45 "},
                 {".nexus", "#NEXUS\n"}};
    for (const auto& c : cases) {
        const ScratchDir dir("type");
        // The name ends in .txt so that it cannot suggest a format: only --type can have chosen
        // the writer, and the read-back gets no hint from the name either.
        const std::string out = dir.File("out.txt");
        const CliRun r =
            Cli(dir, {"--settings", Settings(dir), "convert", Sample(), out, "--type", c.type});
        ASSERT_EQ(r.code, 0) << c.type << r.err;
        // rfind with position 0 can match only at the start of the text, so this is a test for a
        // prefix and does not search the whole file.
        EXPECT_EQ(ReadFile(out).rfind(c.firstLineStart, 0), 0u) << c.type;
        EXPECT_EQ(ReadBack(out).names.size(), 45u) << c.type;
    }
}

TEST(Cli, AlignThroughClustalo)
{
    const ScratchDir dir("align");
    const std::string in = dir.File("in.fa");
    // The rows have 47, 46 and 47 letters. Copying them unchanged could not give the equal lengths
    // checked below; the second needs at least one gap more than the others.
    WriteFile(in, ">a\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"
                  ">b\nMVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESF\n"
                  ">c\nMGLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKF\n");
    const std::string out = dir.File("out.aln");
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "align", in, out});
    ASSERT_EQ(r.code, 0) << r.err;
    const Seqs back = ReadBack(out);
    // Comparing the names first ends the test on an unreadable or incomplete output, before rows 0
    // to 2 are indexed.
    ASSERT_EQ(back.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(back.letters[0].size(), back.letters[1].size());
    EXPECT_EQ(back.letters[1].size(), back.letters[2].size());
    EXPECT_NE(back.letters[0].find('-'), std::string::npos);
}

// EMBOSS's globins.fasta has headers with descriptions ("HBB_HUMAN Sw:Hbb_Human => ..."):
// the aligned CLUSTAL and MSF files carry the identifiers, and seqret and our readers read
// the seven rows with their letters.
TEST(Cli, AlignsFastaWithDescriptionsIntoBlockFormats)
{
    const std::string globins = "/usr/share/EMBOSS/test/data/globins.fasta";
    if (!std::filesystem::exists(globins) || std::system("command -v seqret >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "EMBOSS and its test data (package emboss-test) are not installed";
    // These are the first words of the headers, in the order of the input file. Comparing whole
    // lists requires the aligner's result to come back in that order too.
    const std::vector<std::string> ids = {"HBB_HUMAN", "HBB_HORSE",  "HBA_HUMAN", "HBA_HORSE",
                                          "MYG_PHYCA", "GLB5_PETMA", "LGB2_LUPLU"};
    for (const char* ext : {"aln", "msf"}) {
        const ScratchDir dir("globins");
        const std::string out = dir.File(std::string("out.") + ext);
        const CliRun r = Cli(dir, {"--settings", Settings(dir), "align", globins, out});
        ASSERT_EQ(r.code, 0) << r.err;
        const Seqs ours = ReadBack(out);
        EXPECT_EQ(ours.names, ids) << ext;
        const std::string fa = dir.File("seqret.fa");
        ASSERT_EQ(std::system(("seqret -sequence " + Quote(out) + " -outseq " + Quote(fa) +
                               " -osformat fasta -auto 2>/dev/null")
                                  .c_str()),
                  0)
            << ext;
        const Seqs back = ReadBack(fa);
        EXPECT_EQ(back.names, ids) << ext;
        ASSERT_EQ(back.letters.size(), ours.letters.size()) << ext;
        // The reference is our own reading of the aligned file, since the input has no gaps to
        // compare with. What is checked is that seqret sees the same rows as our reader.
        for (size_t i = 0; i < back.letters.size(); ++i)
            EXPECT_EQ(Normal(back.letters[i]), Normal(ours.letters[i])) << ext << " " << i;
    }
}

TEST(Cli, ScoreModes)
{
    const ScratchDir dir("score");
    const std::string in = dir.File("in.fa");
    // x and y are the same, and z differs from them in places 4 and 5 (L A against Q L). Seven of
    // nine letters agree, which is the 77.8% expected for row 3 against rows 1 and 2 in ident
    // mode.
    WriteFile(in, ">x\nMKVLAAGHW\n>y\nMKVLAAGHW\n>z\nMKVQLAGHW\n");
    struct ScoreCase {
        const char* mode;
        const char* contains;
    } cases[] = {
        {"ident", "\n3\t77.8%\t77.8%"}, {"percent", "\n3\t89.7%\t89.7%"}, {"abs", "\n2\t 125\t"}};
    for (const auto& c : cases) {
        const CliRun r = Cli(dir, {"--settings", Settings(dir), "score", in, "--mode", c.mode});
        ASSERT_EQ(r.code, 0) << c.mode << r.err;
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.mode << "\n" << r.out;
        // The table shows numbers only, so the list that ties number 3 to the name z has to be
        // printed in every mode.
        EXPECT_NE(r.out.find("     3. z"), std::string::npos) << c.mode;
    }
}

// Standard output of a shell command.
std::string Output(const std::string& cmd)
{
    return qvtest::CommandOutput(cmd);
}

// The shipped settings with one line replaced (the line starting with key=).
std::string SettingsWith(const std::string& key, const std::string& value)
{
    std::string text = ShippedSettings();
    // The newline in front anchors the key to the start of a line, so "Font" cannot match the tail
    // of a longer key. It also means that a key on the very first line of the text is not found.
    const size_t at = text.find("\n" + key + "=");
    // A missing key is recorded as a failure, but the unchanged text is still returned: a gtest
    // ASSERT may not be used in a function that returns a value.
    EXPECT_NE(at, std::string::npos) << key;
    // Only the characters between the two newlines are replaced. In "a\nFont=x\nb" at is 1 and the
    // next newline is at 8, so 8 - 1 - 1 = 6 characters, "Font=x", go from position 2. On a last
    // line without a newline the length becomes huge and replace stops at the end of the text.
    if (at != std::string::npos)
        text.replace(at + 1, text.find('\n', at + 1) - at - 1, key + "=" + value);
    return text;
}

// The PDF's text lines with runs of blanks made one and the ends trimmed (the layout mode of
// pdftotext only approximates the spacing).
std::vector<std::string> PdfLines(const std::string& pdf)
{
    std::vector<std::string> lines;
    std::string line;
    // The added newline flushes a last line that has none. A form feed, which pdftotext puts
    // between pages, ends a line as well, so the first line of a page does not carry it.
    for (char c : Output("pdftotext -layout " + Quote(pdf) + " - 2>/dev/null") + "\n") {
        if (c == '\n' || c == '\f') {
            // A line of nothing but blanks leaves no position here and is dropped. Leading and
            // repeated blanks were already skipped while collecting, so at most one trailing blank
            // is left to cut: "  alpha   ACD " ends as "alpha ACD".
            const size_t b = line.find_first_not_of(' ');
            if (b != std::string::npos)
                lines.push_back(line.substr(b, line.find_last_not_of(' ') - b + 1));
            line.clear();
        } else if (c != ' ' || (!line.empty() && line.back() != ' ')) {
            line += c;
        }
    }
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& want)
{
    return std::find(lines.begin(), lines.end(), want) != lines.end();
}

// Highest colour saturation (0..1) of the PDF's first page rendered at a low resolution:
// 0 for black text on white.
double PdfSaturation(const std::string& pdf, const ScratchDir& dir)
{
    // This is a name without extension because pdftoppm adds ".png" itself; -singlefile keeps it
    // from adding a page number too.
    const std::string png = dir.File("page");
    Output("pdftoppm -r 40 -f 1 -l 1 -singlefile -png " + Quote(pdf) + " " + Quote(png));
    // In the HSL colour space the second channel, selected as G, is the saturation, and fx:maxima
    // gives its largest value on a scale from 0 to 1. One strongly coloured area is therefore
    // enough, however small its share of the page.
    return std::atof(Output("convert " + Quote(png + ".png") +
                            " -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:")
                         .c_str());
}

// Twenty letters a row, different only in the last (Y against W). That gives the 19 stars under
// the rows and, with --diff, 19 dots and a W for beta; changing a row means changing those
// expected lines.
const char* const TwoRows = ">alpha\nACDEFGHIKLMNPQRSTVWY\n>beta\nACDEFGHIKLMNPQRSTVWW\n";

struct PrintCase {
    const char* what;
    std::vector<std::string> flags;
    std::vector<std::string> lines;  // must appear exactly
    bool coloured;
};

TEST(Cli, PrintsIntoPdf)
{
    const PrintCase cases[] = {
        {"plain",
         {},
         {"alpha ACDEFGHIKLMNPQRSTVWY", "beta ACDEFGHIKLMNPQRSTVWW", "*******************"},
         false},
        {"ruler", {"--ruler"}, {". . . . 10. . . . 20", "alpha ACDEFGHIKLMNPQRSTVWY"}, false},
        {"differences",
         {"--diff"},
         {"alpha ACDEFGHIKLMNPQRSTVWY", "beta ...................W"},
         false},
        {"colours",
         {"--colours"},
         {"alpha ACDEFGHIKLMNPQRSTVWY", "beta ACDEFGHIKLMNPQRSTVWW"},
         true},
        {"all three",
         {"--diff", "--colours", "--ruler"},
         {". . . . 10. . . . 20", "beta ...................W"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("print");
        WriteFile(dir.File("two.fa"), TwoRows);
        const std::string pdf = dir.File("out.pdf");
        std::vector<std::string> args = {"--settings", Settings(dir), "print", dir.File("two.fa"),
                                         pdf};
        // The switches follow the operands, so these cases also need options to be accepted after
        // IN and OUT.
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const CliRun r = Cli(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = PdfLines(pdf);
        EXPECT_TRUE(HasLine(lines, "Quiravo - " + dir.File("two.fa")));
        for (const auto& want : c.lines)
            EXPECT_TRUE(HasLine(lines, want)) << want;
        // The two bounds lie far apart, so the result does not hang on the exact shade or on how
        // letters are smoothed at 40 dots per inch.
        if (c.coloured) {
            EXPECT_GT(PdfSaturation(pdf, dir), 0.5);
        } else {
            EXPECT_LT(PdfSaturation(pdf, dir), 0.1);
        }
    }
}

TEST(Cli, PrintsEverySequenceOfAFile)
{
    const ScratchDir dir("printall");
    const std::string pdf = dir.File("globins.pdf");
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "print", Sample(), pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    const Seqs original = ReadBack(Sample());
    ASSERT_EQ(original.names.size(), 45u);
    const auto lines = PdfLines(pdf);
    // Every row appears in every block: the first letters of each row begin its first line.
    for (size_t i = 0; i < original.names.size(); ++i) {
        // A line of the page holds more of the row than this, so only its start is compared: the
        // name, one blank and the first 20 characters, gaps included. PdfLines has already reduced
        // the padding after the name to that one blank.
        const std::string start = original.names[i] + " " + original.letters[i].substr(0, 20);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0;
        })) << start;
    }
}

// Width and height of an image by ImageMagick; {0, 0} when it is not a readable BMP.
std::pair<int, int> BmpSize(const std::string& path)
{
    int w = 0, h = 0;
    const std::string info = Output("identify -format '%m %w %h' " + Quote(path) + " 2>/dev/null");
    // Fifteen characters are read at most, which leaves room for the closing null.
    char format[16] = {};
    // All three fields must be there, and the format has to begin with BMP, so a PNG written under
    // the name .bmp gives {0, 0}. A line such as "BMP 200 47" gives {200, 47}.
    if (std::sscanf(info.c_str(), "%15s %d %d", format, &w, &h) != 3 ||
        std::string(format).rfind("BMP", 0) != 0)
        return {0, 0};
    return {w, h};
}

// How many pixels of the picture have exactly the colour hex ("#FF0000").
int PixelsOf(const std::string& path, const std::string& hex)
{
    // The txt: form has one line for each pixel, so the number of matching lines is the number of
    // pixels. The blanks around the colour keep it from matching inside a longer value with alpha,
    // and the search respects case, so hex has to be written in capitals.
    return std::atoi(Output("convert " + Quote(path) + " txt:- | grep -c ' " + hex + " '").c_str());
}

struct PictureCase {
    const char* what;
    std::string settings;
    bool coloured;
    const char* hydrophobic;  // the background of A in the Clustal scheme, as "#RRGGBB"
};

TEST(Cli, PicturesAsBitmapAndMetafile)
{
    // The first case must stay first, because its height is the measure for the large font. A
    // colour in the settings is decimal, so "1,2,3" is looked for as #010203. With colouring off,
    // the hydrophobic colour is still named because the test then requires that it does not
    // appear.
    const PictureCase cases[] = {
        {"shipped settings", ShippedSettings(), true, "#80A0F0"},
        {"colouring off", SettingsWith("Colouring", "0"), false, "#80A0F0"},
        {"large font", SettingsWith("Font", "DejaVu Sans Mono,22,0,0"), true, "#80A0F0"},
        {"the user's colour", SettingsWith("ColorBack1", "1,2,3"), true, "#010203"},
    };
    // Set by the first case and kept through the loop; 0 means that no picture has been measured
    // yet.
    int plainHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("picture");
        WriteFile(dir.File("two.fa"), TwoRows);
        const std::string settings = Settings(dir, c.settings);
        // The metafile's extension is in capitals on purpose: the kind of picture has to be
        // recognised from the name whatever its case.
        const std::string bmp = dir.File("two.bmp"), wmf = dir.File("TWO.WMF");
        CliRun r = Cli(dir, {"--settings", settings, "picture", dir.File("two.fa"), bmp});
        ASSERT_EQ(r.code, 0) << r.err;
        r = Cli(dir, {"--settings", settings, "picture", dir.File("two.fa"), wmf});
        ASSERT_EQ(r.code, 0) << r.err;

        const auto [w, h] = BmpSize(bmp);
        ASSERT_GT(w, 0);
        // Three lines (ruler and two rows) plus the bitmap's two extra pixels.
        EXPECT_EQ((h - 2) % 3, 0) << h;
        if (!plainHeight) {
            plainHeight = h;
        } else if (std::string(c.what) == "large font") {
            EXPECT_GT(h, plainHeight + 10);
        }
        // A pixel just inside the top left corner lies in the ruler's line, outside the coloured
        // cells, and must be white with and without colouring.
        EXPECT_EQ(Output("convert " + Quote(bmp) + " -format '%[pixel:p{1,1}]' info:"),
                  "srgb(255,255,255)");
        // The backgrounds of the settings' [ColorScheme]: colour 1 behind A, the shipped
        // pink of colour 5 behind C (Clustal colours); never the built-in cyan and red.
        EXPECT_EQ(PixelsOf(bmp, c.hydrophobic) > 0, c.coloured);
        EXPECT_EQ(PixelsOf(bmp, "#F08080") > 0, c.coloured);
        EXPECT_EQ(PixelsOf(bmp, "#00FFFF"), 0);

        // libwmf reads the metafile: the same width, the height without the two extra
        // pixels, every letter drawn.
        const std::string svg = dir.File("two.svg");
        ASSERT_EQ(
            std::system(("wmf2svg -o " + Quote(svg) + " " + Quote(wmf) + " 2>/dev/null").c_str()),
            0);
        const std::string text = ReadFile(svg);
        EXPECT_NE(text.find("width=\"" + std::to_string(w) + "\" height=\"" +
                            std::to_string(h - 2) + "\""),
                  std::string::npos)
            << text.substr(0, 400);
        // Collects what stands in front of each closing tag, back to the '>' that ends the opening
        // one, so "<text x='1'>A</text>" adds "A". Joining the pieces makes the check independent
        // of how the letters are split into elements, but not of their order.
        std::string drawn;
        for (size_t at = text.find("</text>"); at != std::string::npos;
             at = text.find("</text>", at + 1))
            drawn += text.substr(text.rfind('>', at) + 1, at - text.rfind('>', at) - 1);
        // The text is searched for instead of compared whole because the ruler's characters are
        // drawn too.
        EXPECT_NE(drawn.find("alphaACDEFGHIKLMNPQRSTVWYbetaACDEFGHIKLMNPQRSTVWW"),
                  std::string::npos)
            << drawn;
        // libwmf names the colour it reads nearest: the pink behind C.
        EXPECT_EQ(text.find("fill:lightcoral") != std::string::npos, c.coloured);
    }
}

// print and picture open no window: whatever display or platform the environment names (none,
// an X display that does not exist, a Wayland socket that does not exist, a platform Qt does
// not have), they draw offscreen and succeed.
TEST(Cli, PrintingAlwaysDrawsOffscreen)
{
    // An unset variable and an empty one are separate cases, since a program can tell them apart.
    // Each entry ends with a blank because Cli puts the tool's path directly behind it.
    const char* const envs[] = {
        "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY ",
        "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ",
        "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:97 ",
        "env QT_QPA_PLATFORM=xcb DISPLAY=:97 ",
        "env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=no-such-wayland-socket ",
        "env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-wayland-socket ",
        "env QT_QPA_PLATFORM=nosuchplatform ",
    };
    for (const char* env : envs) {
        SCOPED_TRACE(env);
        const ScratchDir dir("display");
        WriteFile(dir.File("two.fa"), TwoRows);
        const std::string pdf = dir.File("out.pdf"), bmp = dir.File("out.bmp");
        const CliRun p =
            Cli(dir, {"--settings", Settings(dir), "print", dir.File("two.fa"), pdf}, env);
        const CliRun b =
            Cli(dir, {"--settings", Settings(dir), "picture", dir.File("two.fa"), bmp}, env);
        EXPECT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(b.code, 0) << b.err;
        EXPECT_EQ(p.err, "");
        EXPECT_TRUE(HasLine(PdfLines(pdf), "alpha ACDEFGHIKLMNPQRSTVWY"));
        EXPECT_GT(BmpSize(bmp).first, 0);
    }
}

// One command line with its exit code and messages. The token for the directory names an existing
// folder, so it can stand for a folder given where a file is needed as well as for the parent of a
// missing file.
struct ExitCase {
    const char* what;
    // "@IN" is a readable sequence file, "@OUT" an output, "@DIR" the scratch directory (in
    // arguments and messages)
    std::vector<std::string> args;
    std::string settings;  // "" for the shipped one
    int code;
    std::vector<std::string> errLines;  // in this order on standard error
};

TEST(Cli, ExitCodesAndMessages)
{
    // The codes fall into two groups: 2 for a command line or settings file that cannot be used,
    // found before any sequence work, and 1 for work that was started and failed. A new case has
    // to be placed by that rule, since 2 also brings the checks for the synopsis below.
    const ExitCase cases[] = {
        {"no command", {}, "", 2, {"no command given"}},
        {"unknown command", {"frobnicate"}, "", 2, {"unknown command"}},
        {"convert without OUT", {"convert", "@IN"}, "", 2, {"needs IN and OUT"}},
        {"unknown option", {"formats", "--fast"}, "", 2, {"unknown option"}},
        {"option without value", {"convert", "@IN", "@OUT", "--type"}, "", 2, {"needs a value"}},
        {"unknown type",
         {"convert", "@IN", "@OUT", "--type", "xyz"},
         "",
         2,
         {"no export file type"}},
        {"unknown score mode", {"score", "@IN", "--mode", "max"}, "", 2, {"unknown score mode"}},
        {"unknown distance",
         {"distances", "@IN", "--distance", "p"},
         "",
         2,
         {"unknown distance 'p' (identity, pam250, kimura)"}},
        {"unknown tree method", {"tree", "@IN", "@OUT", "--method", "ml"}, "", 2, {"unknown tree"}},
        {"tree without OUT", {"tree", "@IN"}, "", 2, {"tree needs IN and OUT"}},
        {"fasttree with a distance",
         {"tree", "@IN", "@OUT", "--method", "fasttree", "--distance", "kimura"},
         "",
         2,
         {"--distance does not apply"}},
        {"distances with a method",
         {"distances", "@IN", "--method", "nj"},
         "",
         2,
         {"distances does not take --method"}},
        {"help", {"--help"}, "", 0, {}},
        {"input in no format",
         {"convert", "/etc/hostname", "@OUT"},
         "",
         1,
         {"no import filter accepts"}},
        {"no import filters",
         {"convert", "@IN", "@OUT"},
         "[SaveSequences]\nP=wrssq.so,*.fa\n",
         1,
         {"Filter for open sequences does not exist"}},
        {"export library missing",
         {"convert", "@IN", "@OUT"},
         "[OpenSequences]\nP=rdssq.so,*.fa\n[SaveSequences]\nP=nosuch.so,*.fa\n",
         1,
         {"Filter for save sequences does not exist", "Error writing file"}},
        {"unwritable output",
         {"convert", "@IN", "/nonexistent/dir/x.fa"},
         "",
         1,
         {"cannot write /nonexistent/dir/x.fa: No such file or directory"}},
        {"output where a folder is",
         {"convert", "@IN", "@DIR", "--type", "fa"},
         "",
         1,
         {"cannot write @DIR: Is a directory"}},
        {"aligned output into a missing directory",
         {"align", "@IN", "/nonexistent/dir/x.fa"},
         "",
         1,
         {"cannot write /nonexistent/dir/x.fa: No such file or directory"}},
        {"no aligner",
         {"align", "@IN", "@OUT"},
         "[OpenSequences]\nP=rdssq.so,*.fa\n"
         "[SaveSequences]\nP=wrssq.so,*.fa\n",
         1,
         {"Multiply Alignment not applied due to internal error or user abort"}},
        {"print without OUT", {"print", "@IN"}, "", 2, {"needs IN and OUT"}},
        {"print into no PDF name", {"print", "@IN", "@OUT"}, "", 2, {"print writes OUT.pdf"}},
        {"picture of unknown kind",
         {"picture", "@IN", "out.gif"},
         "",
         2,
         {"picture writes OUT.bmp, OUT.wmf, OUT.svg, OUT.pdf or OUT.png"}},
        {"print flag elsewhere", {"convert", "@IN", "@OUT", "--ruler"}, "", 2, {"belong to print"}},
        {"picture with a type",
         {"picture", "@IN", "x.bmp", "--type", "msf"},
         "",
         2,
         {"picture does not take --type"}},
        {"align with a score mode",
         {"align", "@IN", "@OUT", "--mode", "abs"},
         "",
         2,
         {"align does not take --mode"}},
        {"convert with a score mode",
         {"convert", "@IN", "@OUT", "--mode", "abs"},
         "",
         2,
         {"convert does not take --mode"}},
        {"score with a type",
         {"score", "@IN", "--type", "msf"},
         "",
         2,
         {"score does not take --type"}},
        {"missing input",
         {"convert", "@DIR/none.fa", "@OUT"},
         "",
         1,
         {"cannot open @DIR/none.fa: No such file or directory"}},
        {"directory as input", {"score", "@DIR"}, "", 1, {"cannot open @DIR: Is a directory"}},
        {"print of a missing input",
         {"print", "@DIR/none.fa", "@DIR/x.pdf"},
         "",
         1,
         {"cannot open @DIR/none.fa: No such file or directory"}},
        {"missing settings file",
         {"--settings", "@DIR/none.ini", "formats"},
         "",
         2,
         {"cannot read settings file @DIR/none.ini: No such file or directory"}},
        {"settings file that is a directory",
         {"--settings", "@DIR", "convert", "@IN", "@OUT"},
         "",
         2,
         {"cannot read settings file @DIR: Is a directory"}},
        {"print input in no format",
         {"print", "/etc/hostname", "@DIR/x.pdf"},
         "",
         1,
         {"no import filter accepts"}},
        {"print into a missing directory",
         {"print", "@IN", "/nonexistent/dir/x.pdf"},
         "",
         1,
         {"cannot write /nonexistent/dir/x.pdf: No such file or directory"}},
        {"bitmap into a missing directory",
         {"picture", "@IN", "/nonexistent/dir/x.bmp"},
         "",
         1,
         {"cannot write /nonexistent/dir/x.bmp: No such file or directory"}},
        {"metafile into a missing directory",
         {"picture", "@IN", "/nonexistent/dir/x.wmf"},
         "",
         1,
         {"cannot write /nonexistent/dir/x.wmf: No such file or directory"}},
        {"picture under a file",
         {"picture", "@IN", "@IN/x.bmp"},
         "",
         1,
         {"cannot write @IN/x.bmp: Not a directory"}},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("exit");
        WriteFile(dir.File("in.fa"), ">a\nMKV\n>b\nMKVL\n");
        // These come before the case's own arguments, so a case that passes --settings itself
        // gives the option twice.
        std::vector<std::string> args = {
            "--settings", Settings(dir, c.settings.empty() ? ShippedSettings() : c.settings)};
        const auto expand = [&](std::string a) {
            for (const auto& [token, value] :
                 {std::pair<std::string, std::string>{"@IN", dir.File("in.fa")},
                  {"@OUT", dir.File("out.fa")},
                  {"@DIR", dir.File("sub")}}) {
                // The search goes on behind the inserted path, so a token inside that path is not
                // replaced again and the loop ends. "@IN/x.bmp" becomes a path below the file
                // in.fa, which is how the message "Not a directory" is provoked.
                for (auto at = a.find(token); at != std::string::npos;
                     at = a.find(token, at + value.size()))
                    a.replace(at, token.size(), value);
            }
            return a;
        };
        // The folder must exist before the run. Otherwise the cases that expect "Is a directory"
        // would report a missing file instead.
        std::filesystem::create_directories(dir.File("sub"));
        // The settings given by a case come after the shipped ones and win.
        for (const auto& a : c.args)
            args.push_back(expand(a));
        const CliRun r = Cli(dir, args);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
        // Moves behind each message found, so the next one has to come later: "Filter for save
        // sequences does not exist" must stand before "Error writing file". Other text between
        // them is allowed.
        size_t at = 0;
        for (const auto& l : c.errLines) {
            const std::string line = expand(l);
            const size_t found = r.err.find(line, at);
            EXPECT_NE(found, std::string::npos) << c.what << ": " << line << "\n" << r.err;
            if (found != std::string::npos)
                at = found + line.size();
        }
        // Asking for help is the one successful case in the table, and its text belongs on
        // standard output.
        if (c.code == 0) {
            EXPECT_NE(r.out.find("usage:"), std::string::npos) << c.what;
        }
        // A usage error gives the reason, the synopsis and where to find more, not the help.
        if (c.code == 2) {
            // The newline in front requires another line before the synopsis, so the reason for
            // the error comes first.
            EXPECT_NE(r.err.find("\nusage: quiravo-cli "), std::string::npos) << c.what;
            EXPECT_NE(r.err.find("Try 'quiravo-cli --help' for more information.\n"),
                      std::string::npos)
                << c.what;
            EXPECT_EQ(r.err.find("commands:"), std::string::npos) << c.what;
        }
    }
}

// More sequences than a document holds, or a row too long to take, never give a shortened
// file with success: the tool fails and says how much would be lost, unless --cut allows it.
TEST(Cli, NothingLostWithoutAWord)
{
    std::string many;
    // Three more than the 100000 a document takes, hence the "3 would be lost" and "3 cut" in the
    // messages below.
    for (int i = 0; i < 100003; ++i)
        many += ">s" + std::to_string(i) + " sequence\nMKV\n";
    // 30000 letters are 4795 more than the limit of 25205 that the message names. The short row
    // beside it shows that one long row is enough to refuse the file.
    const std::string longRow = ">long\n" + std::string(30000, 'A') + "\n>short\nMKV\n";
    // The input is a reference, so the cases share the two large texts above without copying them;
    // both have to outlive the table. The last two cases show that --cut drops surplus sequences
    // only: a row that is too long fails with it as well as without it.
    struct Case {
        const char* what;
        const std::string& input;
        std::vector<std::string> extra;
        int code;
        const char* message;
        int written;  // sequences in the written file, -1: no file
    } cases[] = {
        {"too many sequences",
         many,
         {},
         1,
         "holds 100003 sequences, more than the 100000 a document holds; 3 would be lost",
         -1},
        {"too many sequences, cut allowed",
         many,
         {"--cut"},
         0,
         "kept the first 100000 of 100003 sequences; 3 cut",
         100000},
        {"a row too long",
         longRow,
         {},
         1,
         "the longest sequence has 30000 letters, 4795 more than the 25205 a row takes",
         -1},
        {"a row too long, cut allowed",
         longRow,
         {"--cut"},
         1,
         "the longest sequence has 30000 letters",
         -1},
    };
    for (const Case& c : cases) {
        const ScratchDir dir("lost");
        WriteFile(dir.File("in.fa"), c.input);
        std::vector<std::string> args = {"--settings", Settings(dir), "convert", dir.File("in.fa"),
                                         dir.File("out.fa")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliRun r = Cli(dir, args);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
        const bool exists = std::filesystem::exists(dir.File("out.fa"));
        // Failure must leave no output at all. A shortened file would look like a good result to
        // whoever finds it later.
        EXPECT_EQ(exists, c.written >= 0) << c.what;
        if (exists) {
            const std::string out = ReadFile(dir.File("out.fa"));
            // Each sequence has one header, and no name or row of the input contains '>', so
            // counting that character counts the sequences written.
            EXPECT_EQ(std::count(out.begin(), out.end(), '>'), c.written) << c.what;
        }
    }
}

// Qt's notes about the platform (here the missing runtime directory) stay off standard
// error; the tool's own messages remain.
TEST(Cli, StandardErrorCarriesOnlyOwnMessages)
{
    const ScratchDir dir("stderr");
    const std::string env =
        "env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    CliRun r = Cli(dir, {"--settings", Settings(dir), "print", Sample(), dir.File("x.pdf")}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = Cli(dir, {"--settings", Settings(dir), "picture", Sample(), dir.File("x.bmp")}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = Cli(dir, {"--settings", Settings(dir), "print", dir.File("none.fa"), dir.File("y.pdf")},
            env);
    EXPECT_EQ(r.code, 1);
    // The text is compared whole, not searched, so a single extra line from a library would fail
    // it.
    EXPECT_EQ(r.err,
              "quiravo-cli: cannot open " + dir.File("none.fa") + ": No such file or directory\n");
}

// The Qt libraries a run loaded, as the dynamic loader lists them (LD_DEBUG=files).
std::vector<std::string> QtLoadedBy(const ScratchDir& dir, const std::vector<std::string>& args,
                                    CliRun& run)
{
    // The loader adds the process number to the name it is given, so the log is a directory in
    // which every file is read. Logs from earlier runs would be counted too, so dir must be a
    // fresh one for each call.
    const std::string log = dir.File("loader");
    std::filesystem::create_directories(log);
    // LD_DEBUG_OUTPUT sends the loader's report to files. Without it the report would go to
    // standard error and spoil the messages the caller checks in run.
    run = Cli(dir, args, "env LD_DEBUG=files LD_DEBUG_OUTPUT=" + Quote(log + "/ld") + " ");
    std::vector<std::string> qt;
    for (const auto& entry : std::filesystem::directory_iterator(log)) {
        const std::string text = ReadFile(entry.path().string());
        for (size_t at = text.find("file=libQt6"); at != std::string::npos;
             at = text.find("file=libQt6", at + 1)) {
            // Skips the five characters of "file=" and stops at the blank, semicolon or newline
            // behind the name. For "file=libQt6Gui.so.6 [0]" the end lies 19 characters after at,
            // which leaves the 14 of libQt6Gui.so.6.
            const std::string name = text.substr(at + 5, text.find_first_of(" ;\n", at) - at - 5);
            // The loader mentions a library several times in the course of a run, so each name is
            // kept once.
            if (std::find(qt.begin(), qt.end(), name) == qt.end())
                qt.push_back(name);
        }
    }
    return qt;
}

// Conversions, listings and scoring never load Qt, also when a filter has something to say
// (its messages go to standard error); only print and picture do.
TEST(Cli, BatchCommandsLoadNoQt)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;  // "@DIR/" is the scratch directory
        int code;
        const char* err;  // a line expected on standard error, "" for none
        bool qt;
    } cases[] = {
        {"formats", {"formats"}, 0, "", false},
        {"conversion", {"convert", "@DIR/in.fa", "@DIR/out.msf"}, 0, "", false},
        {"conversion of a sample", {"convert", Sample(), "@DIR/out.aln"}, 0, "", false},
        {"a reader's message",
         {"convert", "@DIR/noname.fa", "@DIR/out.msf"},
         1,
         "PEARSON: Not valid PEARSON file.\n No name provided.\n",
         false},
        {"an output that cannot be written",
         {"convert", "@DIR/in.fa", "/nonexistent/dir/out.fa"},
         1,
         "quiravo-cli: cannot write /nonexistent/dir/out.fa: No such file or directory\n",
         false},
        {"score", {"score", "@DIR/in.fa"}, 0, "", false},
        {"print", {"print", "@DIR/in.fa", "@DIR/out.pdf"}, 0, "", true},
        {"picture", {"picture", "@DIR/in.fa", "@DIR/out.bmp"}, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("noqt");
        WriteFile(dir.File("in.fa"), ">a\nMKVL\n>b\nMKIL\n");
        WriteFile(dir.File("noname.fa"), ">a\nMKVL\n>\nMKIL\n");
        std::vector<std::string> args = {"--settings", Settings(dir)};
        // Only an argument that begins with "@DIR/" is rewritten: its five characters are cut off
        // and the rest becomes a name in the scratch directory. Absolute paths and command names
        // pass unchanged.
        for (std::string a : c.args)
            args.push_back(a.rfind("@DIR/", 0) == 0 ? dir.File(a.substr(5)) : a);
        CliRun r{};
        const auto qt = QtLoadedBy(dir, args, r);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (*c.err)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err, "");
        std::string names;
        for (const auto& n : qt)
            names += n + " ";
        if (c.qt)
            EXPECT_NE(names.find("libQt6Gui"), std::string::npos) << names;
        else
            EXPECT_TRUE(qt.empty()) << names;
    }
}

// Every import and export filter loads into a process without Qt and leaves it without Qt.
TEST(Cli, EveryFilterLoadsWithoutQt)
{
    // With RTLD_NOLOAD dlopen returns a handle only for a library that is already in the process,
    // so the question itself does not bring Qt in. If Qt were there from the start, the checks
    // after each filter would prove nothing.
    ASSERT_EQ(::dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD), nullptr)
        << "this test needs a process without Qt";
    std::vector<std::string> filters;
    for (const auto& entry : std::filesystem::directory_iterator(BinDir())) {
        const std::string name = entry.path().filename().string();
        // The size is tested before the comparison because size() - 3 would wrap round for a
        // shorter name.
        if ((name.rfind("rd", 0) == 0 || name.rfind("wr", 0) == 0) && name.size() > 3 &&
            name.compare(name.size() - 3, 3, ".so") == 0)
            filters.push_back(name);
    }
    // Guards against an empty or wrong folder, where the loop below would pass without having
    // loaded anything.
    EXPECT_GE(filters.size(), 15u);
    // One place for each filter, made in advance, so the library objects all live until the test
    // ends. The first filter to fail the check after loading is then the one that brought Qt in.
    std::vector<qv::PluginLibrary> loaded(filters.size());
    for (size_t i = 0; i < filters.size(); ++i) {
        ASSERT_TRUE(loaded[i].Load(filters[i], BinDir()))
            << filters[i] << ": " << qv::PluginLibrary::Error();
        EXPECT_EQ(::dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD), nullptr) << filters[i];
    }
}

// A tool whose folder holds only the filters still converts (the filters need neither
// filterui.so nor clioutput.so in a batch run); print then fails, saying what is missing.
TEST(Cli, ConvertsWithoutTheQtModules)
{
    const ScratchDir dir("bare");
    const std::string bin = dir.File("bin/");
    std::filesystem::create_directories(bin);
    for (const auto& entry : std::filesystem::directory_iterator(BinDir())) {
        const std::string name = entry.path().filename().string();
        if (name == "quiravo-cli" || name.rfind("rd", 0) == 0 || name.rfind("wr", 0) == 0)
            std::filesystem::copy_file(entry.path(), bin + name);
    }
    WriteFile(dir.File("in.fa"), ">a\nMKVL\n>b\nMKIL\n");
    const std::string settings = Settings(dir);
    const std::string tool = Quote(bin + "quiravo-cli");
    // Cli always starts the tool in BinDir(), so the copy in the bare folder needs a runner of its
    // own. The arguments arrive as finished shell text, and the caller has to quote the paths in
    // them.
    const auto run = [&](const std::string& args) {
        const int status =
            std::system((tool + " --settings " + Quote(settings) + " " + args + " >" +
                         Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr")))
                            .c_str());
        return CliRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stdout")),
                      ReadFile(dir.File("stderr"))};
    };
    CliRun r = run("convert " + Quote(dir.File("in.fa")) + " " + Quote(dir.File("out.msf")));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The exit code alone would not show that the copied filters did the work; reading the names
    // back does.
    EXPECT_EQ(ReadBack(dir.File("out.msf")).names, (std::vector<std::string>{"a", "b"}));
    r = run("convert " + Quote(dir.File("in.fa")) + " /nonexistent/dir/out.fa");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot write /nonexistent/dir/out.fa: No such file or directory\n"),
              std::string::npos)
        << r.err;
    r = run("print " + Quote(dir.File("in.fa")) + " " + Quote(dir.File("out.pdf")));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("quiravo-cli: cannot load clioutput.so: "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
}

}  // namespace

// The pixels of a picture as ImageMagick reads them, and the cell grid found in them.
struct PictureGrid {
    int width = 0, height = 0;
    std::vector<unsigned> rgb;  // 0xRRGGBB, row by row
    // In pixels: the left edge of the first letter column, the width of one letter and the height
    // of one line. They stay 0 when ReadGrid does not find its colour.
    int x0 = 0, cellWidth = 0, lineHeight = 0;
    // The range is not checked, so x must be below width and y below height.
    unsigned At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
    // The background of a cell: a pixel just inside its top-left corner.
    unsigned Cell(int col, int row) const
    {
        // The ruler fills the first line, so row 0 begins one line height down. With x0 50,
        // cellWidth 10 and lineHeight 16, Cell(2, 3) reads the pixel at x 71 and y 65. One pixel
        // inside the corner, it should meet the background and not the letter.
        return At(x0 + col * cellWidth + 1, lineHeight * (row + 1) + 1);
    }
};

// Reads a picture and finds its grid from the bounding box of one colour that fills the
// first and last columns of every row (cols columns, rows rows).
PictureGrid ReadGrid(const std::string& bmp, unsigned anchor, int cols, int rows)
{
    PictureGrid g;
    const auto [w, h] = BmpSize(bmp);
    g.width = w;
    g.height = h;
    g.rgb.assign(size_t(w) * size_t(h), 0);
    const std::string text = Output("convert " + Quote(bmp) + " txt:-");
    // Starting values no pixel can have: the first match replaces them all, and maxX still at -1
    // afterwards means that the colour did not occur.
    int minX = w, maxX = -1, maxY = -1;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        int x = 0, y = 0;
        const size_t hash = line.find('#');
        // Skips ImageMagick's heading, which begins with '#', and whatever is not a pixel inside
        // the picture, so the write into rgb below stays in range. A line such as "12,3:
        // (240,144,72)  #F09048" gives x 12 and y 3.
        if (line.empty() || line[0] == '#' || hash == std::string::npos ||
            std::sscanf(line.c_str(), "%d,%d:", &x, &y) != 2 || x >= w || y >= h)
            continue;
        // Six digits are taken, so an alpha value behind them does not enter the colour.
        const unsigned v = unsigned(std::strtoul(line.substr(hash + 1, 6).c_str(), nullptr, 16));
        g.rgb[size_t(y) * size_t(w) + size_t(x)] = v;
        if (v == anchor) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // The colour has to reach both outer columns and the bottom of the last row. With 9 columns
    // and 6 rows, a box from x 50 to 139 that ends at y 111 gives 90 / 9 = 10 for the cell and 112
    // / 7 = 16 for the line, the seventh line being the ruler.
    if (maxX >= 0) {
        g.x0 = minX;
        g.cellWidth = (maxX - minX + 1) / cols;
        g.lineHeight = (maxY + 1) / (rows + 1);
    }
    return g;
}

TEST(Cli, PicturesInEveryBuiltInSchemeAndTheUsersOwn)
{
    // Six rows cut from a kinase alignment: G first and last in every row; column 1 all W,
    // column 2 one W among charged residues, column 3 all L, column 4 A in five rows, column
    // 6 V I L V F M (V in two rows only).
    const char* const kinases = ">KPCA\nGWKLADVKG\n>KPCB\nGWDLAEIRG\n>KPCG\nGWSLCDLKG\n"
                                ">KPCD\nGWWLADVKG\n>KPCE\nGWELADFRG\n>KPCZ\nGWTLANMKG\n";
    constexpr unsigned kWhite = 0xffffff;
    // Column and row count from 0 and leave out the names and the ruler, so {2, 3} is the third
    // letter of KPCD.
    struct Cell {
        int col, row;
        unsigned colour;
    };
    struct Case {
        const char* scheme;
        std::vector<Cell> cells;
    };
    // Some schemes look at the whole column, so the same letter is expected in two ways: for
    // Clustal X the W of column 1 is coloured and the lone W at {2, 3} is white. Under percent
    // identity A stands in 5 of 6 rows (83%) and is coloured, while V stands in 2 of 6 (33%) and
    // is not.
    const Case cases[] = {
        {"Clustal X", {{1, 0, 0x80a0f0}, {2, 3, kWhite}, {5, 0, 0xc048c0}, {7, 1, 0xf01505}}},
        {"Zappo", {{1, 0, 0xffc800}, {2, 1, 0xff0000}, {2, 0, 0x6464ff}}},
        {"Taylor", {{1, 0, 0x00ccff}, {2, 0, 0x6600ff}, {4, 2, 0xffff00}}},
        {"Hydrophobicity (Kyte-Doolittle)", {{6, 1, 0xff0000}, {7, 1, 0x0000ff}}},
        {"Helix propensity", {{2, 4, 0xff00ff}, {0, 0, 0x00ff00}}},
        {"Strand propensity", {{6, 0, 0xffff00}, {2, 4, 0x0000ff}}},
        {"Turn propensity", {{5, 5, 0xff0000}, {6, 1, 0x00ffff}}},
        {"Buried index", {{4, 2, 0x0000ff}, {2, 0, 0x00ff00}}},
        {"Percent identity", {{4, 0, 0x6464ff}, {4, 2, kWhite}, {3, 4, 0x6464ff}, {6, 0, kWhite}}},
        {"BLOSUM62", {{6, 0, 0x9a9aff}, {6, 1, 0xccccff}, {6, 4, kWhite}}},
        {"Nucleotide", {{4, 0, 0x64f73f}, {0, 0, 0xeb413c}, {2, 5, 0x3c88ee}, {1, 0, kWhite}}},
        {"Purine/Pyrimidine", {{4, 0, 0xff83fa}, {4, 2, 0x40e0d0}, {1, 0, kWhite}}},
        // The shipped user schemes and a digit scheme of the settings, by name.
        {"Charge and glycine", {{5, 0, 0xe62814}, {0, 0, 0xf09048}, {1, 0, kWhite}}},
        {"Conserved hydrophobic", {{1, 0, 0x80a0f0}, {2, 3, kWhite}}},
        {"Clustal", {{4, 0, 0x80a0f0}}},
    };
    const ScratchDir dir("schemes");
    WriteFile(dir.File("kinases.fa"), kinases);
    const std::string settings = Settings(dir);
    // The grid comes from Clustal X's orange glycines in the first and last column.
    const std::string anchorBmp = dir.File("anchor.bmp");
    ASSERT_EQ(Cli(dir, {"--settings", settings, "picture", dir.File("kinases.fa"), anchorBmp,
                        "--colours", "Clustal X"})
                  .code,
              0);
    const PictureGrid grid = ReadGrid(anchorBmp, 0xf09048, 9, 6);
    // Ends the test when the orange was not found, which leaves both sizes 0, and when the cells
    // are so small that a pixel next to the corner could already belong to a letter.
    ASSERT_GT(grid.cellWidth, 3);
    ASSERT_GT(grid.lineHeight, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        const std::string bmp = dir.File("scheme.bmp");
        const CliRun r = Cli(dir, {"--settings", settings, "picture", dir.File("kinases.fa"), bmp,
                                   std::string("--colours=") + c.scheme});
        ASSERT_EQ(r.code, 0) << r.err;
        // Only the pixels of this reading are used. Most schemes have no colour that fills the
        // outer columns, so the grid measured from Clustal X replaces the one found here; it fits
        // because sequences, font and settings are the same.
        PictureGrid g = ReadGrid(bmp, 0, 9, 6);
        g.x0 = grid.x0;
        g.cellWidth = grid.cellWidth;
        g.lineHeight = grid.lineHeight;
        for (const Cell& cell : c.cells)
            EXPECT_EQ(g.Cell(cell.col, cell.row), cell.colour)
                << "column " << cell.col << " row " << cell.row;
        if (std::string(c.scheme) == "Hydrophobicity (Kyte-Doolittle)") {
            // The letter on the dark blue of arginine is light.
            int white = 0;
            for (int y = g.lineHeight * 2; y < g.lineHeight * 3; ++y)
                for (int x = g.x0 + 7 * g.cellWidth; x < g.x0 + 8 * g.cellWidth; ++x)
                    white += (g.At(x, y) >> 16) > 180 && ((g.At(x, y) >> 8) & 255) > 180;
            EXPECT_GT(white, 3);
        }
    }
    // Conservation shading above 90%: the column of W keeps its colour, the lone W goes plain,
    // in a built-in scheme and in a digit scheme alike.
    const std::string shaded = Settings(dir, SettingsWith("ConservationShading", "90"));
    for (const char* scheme : {"Zappo", "Clustal"}) {
        SCOPED_TRACE(std::string("shaded ") + scheme);
        const std::string bmp = dir.File("shaded.bmp");
        ASSERT_EQ(Cli(dir, {"--settings", shaded, "picture", dir.File("kinases.fa"), bmp,
                            std::string("--colours=") + scheme})
                      .code,
                  0);
        PictureGrid g = ReadGrid(bmp, 0, 9, 6);
        g.x0 = grid.x0;
        g.cellWidth = grid.cellWidth;
        g.lineHeight = grid.lineHeight;
        // The two schemes give W different colours, so it is only required not to be white. W
        // fills all six rows of column 1, which is above 90%, whereas A in column 4 reaches 83%
        // and goes plain.
        EXPECT_NE(g.Cell(1, 0), kWhite);
        EXPECT_EQ(g.Cell(2, 3), kWhite);
        EXPECT_EQ(g.Cell(4, 0), kWhite) << "A in five rows of six is not above 90%";
    }
    // The scheme name also stands as the next word, and an unknown one is refused by name.
    const std::string bmp = dir.File("word.bmp");
    // The path in settings now leads to the shaded text, because Settings wrote the same file
    // again. That does no harm here, where only exit codes and a message are checked; a check of
    // colours under the shipped settings has to stand before the shading part.
    EXPECT_EQ(Cli(dir, {"--settings", settings, "picture", dir.File("kinases.fa"), bmp, "--colours",
                        "Zappo"})
                  .code,
              0);
    const CliRun bad = Cli(
        dir, {"--settings", settings, "picture", dir.File("kinases.fa"), bmp, "--colours=Rainbow"});
    // An unknown scheme ends with 1, unlike an unknown option or score mode, which ends with 2.
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("no colour scheme is named \"Rainbow\""), std::string::npos) << bad.err;
}

TEST(Cli, PrintsInANamedScheme)
{
    const ScratchDir dir("printscheme");
    WriteFile(dir.File("two.fa"), TwoRows);
    // Colouring is switched off in the settings, so the colour in the second PDF can only come
    // from the scheme named on the command line, which has to win over them.
    const std::string settings = Settings(dir, SettingsWith("Colouring", "0"));
    const std::string plain = dir.File("plain.pdf"), zappo = dir.File("zappo.pdf");
    ASSERT_EQ(Cli(dir, {"--settings", settings, "print", dir.File("two.fa"), plain}).code, 0);
    const CliRun r = Cli(
        dir, {"--settings", settings, "print", dir.File("two.fa"), zappo, "--colours", "Zappo"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_LT(PdfSaturation(plain, dir), 0.1);
    EXPECT_GT(PdfSaturation(zappo, dir), 0.5);
}
