// The settings file parser on arbitrary file contents: listing sections and keys, reading
// every value, and writing into the file (which rewrites it around whatever it held).
#include <cstdint>
#include <cstdlib>

#include "fuzz_file.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = qvfuzz::WriteInput(data, size, ".ini");
    const char* file = path.c_str();
    for (const std::string& section : qv::ReadSettingSections(file)) {
        (void)qv::ReadSetting(section.c_str(), nullptr, file);
        for (const std::string& key : qv::ReadSettingKeys(section.c_str(), file))
            (void)qv::ReadSetting(section.c_str(), key.c_str(), file);
    }
    (void)qv::ReadSetting(nullptr, nullptr, file);
    // A written key must read back, whatever else the file holds.
    if (qv::WriteSetting("v1", "QvFuzz", "Key", file) == 1 &&
        qv::ReadSetting("QvFuzz", "Key", file).str() != "v1")
        std::abort();
    qv::WriteSetting(nullptr, "QvFuzz", "Key", file);
    qv::WriteSetting(nullptr, "QvFuzz", nullptr, file);
    return 0;
}
