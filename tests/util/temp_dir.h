// A fresh directory under the system's temporary directory, removed with its contents.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The object owns the directory, so copying is disabled: a copy's destructor would remove it while
// the other object still uses it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qvutil.XXXXXX").string();
        // mkdtemp replaces the X characters in place and so needs a writable buffer. If it fails,
        // the path stays empty and the destructor removes nothing.
        char* made = ::mkdtemp(tmpl.data());
        m_path = made ? std::filesystem::canonical(made).string() + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // The error code overload reports failure without throwing a filesystem error out of the
        // destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Directory with a trailing '/'.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps CR LF as written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
