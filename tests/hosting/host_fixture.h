// Shared pieces of the hosting tests: a sink that records messages, a scratch directory,
// settings files written per test, and documents from small row lists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alignment_doc.h"
#include "host_env.h"

namespace qvt {

class RecordingSink : public qv::MessageSink {
public:
    int Message(qv::MessageKind, int, int textId, int, const std::string& text) override
    {
        ids.push_back(textId);
        texts.push_back(text);
        return qv::IdOk;
    }
    void Status(int textId, const std::string&) override { statuses.push_back(textId); }
    void Busy(bool on) override { busy += on ? 1 : -1; }

    std::vector<int> ids;
    std::vector<std::string> texts;
    std::vector<int> statuses;
    int busy = 0;
};

std::string BinDir();                           // build/bin/ with the real plug-ins
std::string ModuleDir();                        // build/tests/modules/ with the test libraries
std::string Module(const std::string& name);    // full path of a test library
std::string Plugin(const std::string& name);    // full path of a real plug-in
std::string DataFile(const std::string& name);  // tests/data/hosting/<name>

// A fresh directory under the build tree for one test.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

// A host environment over a settings file in dir, with the given text.
struct HostSetup {
    HostSetup(const ScratchDir& dir, const std::string& settingsText,
              const std::string& programDir = BinDir());
    RecordingSink sink;
    qv::HostEnv env;
};

std::unique_ptr<qv::AlignmentDoc> MakeDoc(const std::vector<std::string>& letters,
                                          const std::vector<std::string>& names = {});
std::vector<std::string> Letters(const qv::AlignmentDoc& doc);
std::vector<std::string> Names(const qv::AlignmentDoc& doc);

// The shipped settings file's text.
std::string ShippedSettings();

}  // namespace qvt
