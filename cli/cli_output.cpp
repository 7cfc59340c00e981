// quiravo-cli print and picture: import as convert does (the document takes its switches from
// the settings as in the editor), take an editor window's fonts, then hand it to the output code.
#include "cli_output.h"

#include <cstdio>

#include "alignment_doc.h"
#include "cli_commands.h"
#include "colour_tables.h"
#include "edit_settings.h"
#include "message_ids.h"
#include "picture_file.h"
#include "print_job.h"

namespace qv::cli {

namespace {

// The document as an editor window would show it: letters and names of in, with the
// switches and colour scheme of the settings (given by the open path).
std::unique_ptr<AlignmentDoc> LoadForOutput(const HostEnv& env, const FileOperand& in,
                                            FontDesc& screen, FontDesc& print)
{
    auto doc = ImportDocument(env, in);
    if (!doc)
        return nullptr;
    LoadFonts(env.settingsPath, screen, print);
    // Pictures and prints use the residue colours of the settings, as the program does.
    LoadColourTables(env.settingsPath);
    return doc;
}

}  // namespace

int Print(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const PrintOptions& options)
{
    FontDesc screen, print;
    const auto doc = LoadForOutput(env, in, screen, print);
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
            const AnnotationChoice& rows)
{
    FontDesc screen, print;
    const auto doc = LoadForOutput(env, in, screen, print);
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

}  // namespace qv::cli
