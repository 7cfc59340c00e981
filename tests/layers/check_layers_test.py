#!/usr/bin/python3
# Cases of scripts/check-layers.py on small trees: which includes it lets through and which it reports.
import importlib.machinery
import io
import os
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")
# The script's name holds a dash, so it is loaded from its file rather than imported by name.
loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
check_layers = types.ModuleType(loader.name)
check_layers.__file__ = SCRIPT
loader.exec_module(check_layers)

# (what, including file, included header, how it is named in the #include, the fault expected
# or None when the include is allowed)
CASES = [
    ("model on util", "editor/model/doc.cpp", "util/settings.h", None, None),
    ("util on the model", "util/paths.cpp", "editor/model/alignment_doc.h", None,
     "level 1 code includes a level 2 header"),
    ("painter on the canvas", "editor/paint/painter.cpp", "canvas/canvas.h", None, None),
    ("canvas on the editor window", "canvas/qt_canvas.cpp", "editor/ui/edit_window.h", None,
     "level 3 code includes a level 4 header"),
    ("print layout on the print dialog", "output/print/print_job.cpp", "output/ui/print_dialogs.h", None,
     "level 3 code includes a level 4 header"),
    ("print dialog on the print layout", "output/ui/print_dialogs.cpp", "output/print/print_job.h", None, None),
    ("open path on its dialog", "hosting/open_path.cpp", "hosting/ui/file_dialogs.h", None,
     "level 3 code includes a level 4 header"),
    ("editor window on the frame services", "editor/ui/edit_window.h", "uiapi/frame_services.h", None, None),
    ("frame services on the frame", "uiapi/frame_services.h", "shell/frame_window.h", None,
     "level 4 code includes a level 5 header"),
    ("command-line tool on the open path", "cli/cli_main.cpp", "hosting/open_path.h", None, None),
    ("model on a contract in its old folder", "editor/model/doc.cpp", "filters/framework/import_filter.h",
     None, None),
    ("host on a contract in plugin_api", "hosting/filter_entries.cpp", "plugin_api/export_filter.h", None, None),
    ("contract on util", "plugin_api/addfunc.h", "util/numbers.h", None,
     "level 0 code includes a level 1 header"),
    ("filter on its own header", "filters/rdmsf/msf_format.cpp", "filters/rdmsf/msf_format.h", None, None),
    ("filter on the framework", "filters/rdaln/clustal_format.cpp", "filters/framework/block_format.h",
     None, None),
    ("filter on the program's util", "filters/rdaln/clustal_format.cpp", "util/text_string.h", None,
     "a plug-in includes level 1 code"),
    ("scoring module on the plug-ins' message box", "similarity/simscore/module_texts.cpp",
     "filters/framework/filter_message.h", None, None),
    ("aligner on the scoring core", "extras/aligner/aligner_entry.cpp", "similarity/core/pam250.h", None,
     "a plug-in includes plug-in code"),
    ("host on a reader's internals", "hosting/import_session.cpp", "filters/framework/line_reader.h", None,
     "level 3 code includes a plug-in's own header"),
    ("command-line tool on the scoring core", "cli/cli_score.cpp", "similarity/core/pair_scorer.h", None,
     "level 5 code includes a plug-in's own header"),
    ("tests may include anything", "tests/model/doc_test.cpp", "shell/frame_window.h", None, None),
    ("include by a path", "shell/main.cpp", "editor/model/alignment_doc.h", "model/alignment_doc.h", None),
    ("upward include by a path", "util/paths.cpp", "shell/frame_window.h", "shell/frame_window.h",
     "level 1 code includes a level 5 header"),
]


# (what, the tree, the fault expected or None): how an include's name finds its header.
SAME_NAME = {"editor/model/names.h": "#pragma once\n", "shell/names.h": "#pragma once\n"}
TREES = [
    ("the header beside the includer comes before one of the same name elsewhere",
     dict(SAME_NAME, **{"editor/model/doc.cpp": '#include "names.h"\n'}), None),
    ("a name two other folders share is ambiguous",
     dict(SAME_NAME, **{"hosting/open_path.cpp": '#include "names.h"\n'}),
     '"names.h" is ambiguous: editor/model/names.h, shell/names.h'),
    ("a folder without a level is reported",
     {"overview/overview.cpp": "int x;\n"}, "overview/overview.cpp: its folder has no level"),
    ("headers outside the tree and commented-out includes are not checked",
     {"util/paths.cpp": '#include "generated_table.h"\n// #include "frame_window.h"\n',
      "shell/frame_window.h": "#pragma once\n"}, None),
]


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run_check(files, allowed=None):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files)
        out = io.StringIO()
        faults = check_layers.check(root, out=out, allowed=allowed if allowed is not None else {})
        return faults, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_includes_between_folders(self):
        for what, includer, header, spelled, fault in CASES:
            with self.subTest(what):
                name = spelled or os.path.basename(header)
                faults, report = run_check({
                    includer: '// includer\n#include "%s"\n#include <QString>\n' % name,
                    header: "// header\n#pragma once\n",
                })
                if fault is None:
                    self.assertEqual(faults, 0, report)
                else:
                    self.assertEqual(faults, 1, report)
                    self.assertIn(includer, report)
                    self.assertIn(header, report)
                    self.assertIn(fault, report)

    def test_how_includes_are_found(self):
        for what, files, fault in TREES:
            with self.subTest(what):
                faults, report = run_check(files)
                self.assertEqual(faults, 0 if fault is None else 1, report)
                if fault is not None:
                    self.assertIn(fault, report)

    def test_allowed_include_passes_and_a_stale_entry_fails(self):
        pair = ("util/paths.cpp", "shell/frame_window.h")
        allowed = {pair: "being moved"}
        files = {pair[0]: '#include "frame_window.h"\n', pair[1]: "#pragma once\n"}
        faults, report = run_check(files, allowed)
        self.assertEqual(faults, 0, report)
        del files[pair[1]]
        faults, report = run_check(files, allowed)
        self.assertEqual(faults, 1, report)
        self.assertIn("no longer exists", report)

    def test_every_entry_of_the_allow_list_names_a_wrong_include(self):
        # An entry for an include the rules let through would only hide the list's real size.
        for (includer, header), reason in check_layers.ALLOWED.items():
            with self.subTest(includer):
                self.assertIsNotNone(check_layers.wrong_include(includer, header))
                self.assertTrue(reason)

    def test_the_script_exits_1_on_a_wrong_include_and_0_without(self):
        for upward, code in ((True, 1), (False, 0)):
            with self.subTest(upward=upward), tempfile.TemporaryDirectory() as root:
                make_tree(root, {
                    "util/paths.cpp": '#include "frame_window.h"\n' if upward else "\n",
                    "shell/frame_window.h": "#pragma once\n",
                })
                run = subprocess.run([sys.executable, SCRIPT, "--root", root, "--without-allow-list"],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
