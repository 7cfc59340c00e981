// quiravo-cli print and picture: import as convert does (the document takes its switches from
// the settings as in the editor), take an editor window's fonts, then hand it to the output code.
#include "cli_output.h"

#include <cstdio>

#include "alignment_doc.h"
#include "cli_commands.h"
#include "colour_tables.h"
#include "edit_settings.h"
#include "figure_file.h"
#include "message_ids.h"
#include "picture_file.h"
#include "print_job.h"
#include "residue_schemes.h"
#include "settings.h"

namespace qv::cli {

namespace {

// The document as an editor window would show it: letters and names of in, with the
// switches and colour scheme of the settings (given by the open path).
std::unique_ptr<AlignmentDoc> LoadForOutput(const HostEnv& env, const FileOperand& in,
                                            FontDesc& screen, FontDesc& print,
                                            const std::string& scheme)
{
    // Pictures and prints use the residue colours of the settings, as the program does.
    LoadColourTables(env.settingsPath);
    const bool digits =
        !scheme.empty() &&
        !ReadSetting("EditColouring", scheme.c_str(), env.settingsPath.c_str()).IsEmpty();
    if (!scheme.empty() && !digits && !FindResidueScheme(scheme)) {
        std::string known;
        for (const ResidueScheme& s : BuiltInSchemes())
            known += (known.empty() ? "" : ", ") + s.name;
        std::fprintf(stderr, "quiravo-cli: no colour scheme is named \"%s\" (built in: %s)\n",
                     scheme.c_str(), known.c_str());
        return nullptr;
    }
    auto doc = ImportDocument(env, in);
    if (!doc)
        return nullptr;
    LoadFonts(env.settingsPath, screen, print);
    if (!scheme.empty()) {
        doc->SetSchemeName(scheme);
        LoadSchemeColours(*doc, env.settingsPath, scheme);
        doc->SetColouring(1);
    }
    return doc;
}

}  // namespace

int Print(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const PrintOptions& options, const std::string& scheme)
{
    FontDesc screen, print;
    const auto doc = LoadForOutput(env, in, screen, print, scheme);
    if (!doc)
        return ExitFailure;
    const int rc = PrintAlignmentToPdf(*doc, out.path, options, print);
    if (rc == 1)
        return ExitOk;
    env.Warn(PrintFailureText(rc));
    std::fprintf(stderr, "quiravo-cli: %s: the PDF file could not be written\n", out.name.c_str());
    return ExitFailure;
}

int Picture(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const std::string& scheme, const AnnotationChoice& rows)
{
    FontDesc screen, print;
    const auto doc = LoadForOutput(env, in, screen, print, scheme);
    if (!doc)
        return ExitFailure;
    if (SaveAlignmentPicture(*doc, out.path, screen, rows) == 1)
        return ExitOk;
    // The editor's own messages: 7054 for a bitmap, the metafile writer's text otherwise.
    if (HasExtension(out.path, ".bmp"))
        env.Warn(MsgImageFailed);
    else
        std::fprintf(stderr, "quiravo-cli: Error open file\n");
    std::fprintf(stderr, "quiravo-cli: %s: the picture could not be written\n", out.name.c_str());
    return ExitFailure;
}

int Figure(const HostEnv& env, const FileOperand& in, const FileOperand& out,
           const FigureRequest& request, const std::string& scheme, const AnnotationChoice& rows)
{
    FontDesc screen, print;
    const auto doc = LoadForOutput(env, in, screen, print, scheme);
    if (!doc)
        return ExitFailure;
    FigureFileOptions options;
    options.font = screen;
    if (!request.font.empty()) {
        const size_t comma = request.font.rfind(',');
        options.font.face = request.font.substr(0, comma);
        if (comma != std::string::npos)
            options.font.height = std::stoi(request.font.substr(comma + 1));
    }
    options.dpi = request.dpi > 0 ? request.dpi : 96;
    options.annotations = rows;
    options.figure.wrap = request.wrap;
    if (request.firstRow > 0) {
        options.figure.firstRow = request.firstRow - 1;
        options.figure.lastRow = request.lastRow - 1;
    }
    if (request.firstColumn > 0) {
        options.figure.firstColumn = request.firstColumn - 1;
        options.figure.lastColumn = request.lastColumn - 1;
    }
    std::string error;
    if (SaveFigure(*doc, out.path, options, error))
        return ExitOk;
    std::fprintf(stderr, "quiravo-cli: %s: %s\n", out.name.c_str(), error.c_str());
    return ExitFailure;
}

}  // namespace qv::cli
