// Reads the aligner's keys from the settings file with profile-file rules: case-insensitive
// names, surrounding blanks ignored, missing entries read as empty.
#include "aligner_settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace qvalign {

namespace {

std::string Trim(const std::string& s)
{
    // The text kept is the half-open range from b to e; for a string of blanks b reaches e and the
    // result is empty.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b)
{
    // Equal lengths are what allow the loop to index b with a's positions.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string DirectoryOfThisLibrary()
{
#if !defined(_WIN32)
    Dl_info info{};
    // Looking up the address of a function in this library finds the file that holds this code,
    // not the host program's executable.
    if (dladdr(reinterpret_cast<const void*>(&DirectoryOfThisLibrary), &info) && info.dli_fname) {
        std::string file = info.dli_fname;
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos)
            return file.substr(0, slash);
    }
#endif
    // Without a known directory the settings file is looked for in the current one.
    return ".";
}

// The programs the library can run: the name the settings use (also the executable's usual
// name), the program's own name, and the Debian package that installs it.
const struct KnownProgram {
    // Matched against Program= without regard to case, and also the command that is run when no
    // path is set.
    const char* name;
    const char* title;
    const char* package;
    AlignerProgram program;
} kKnown[] = {{"clustalo", "Clustal Omega", "clustalo", AlignerProgram::ClustalOmega},
              {"mafft", "MAFFT", "mafft", AlignerProgram::Mafft},
              {"muscle", "MUSCLE", "muscle", AlignerProgram::Muscle},
              {"kalign", "Kalign", "kalign", AlignerProgram::Kalign}};

// "a, b, c or d" of one field of every known program.
template <class Field> std::string Listed(Field field, const char* lastJoin)
{
    std::string text;
    const size_t n = sizeof kKnown / sizeof kKnown[0];
    for (size_t i = 0; i < n; ++i) {
        // The separator goes before every entry but the first: with four programs, entries 1 and 2
        // get a comma and entry 3 gets lastJoin.
        if (i > 0)
            text += i + 1 == n ? lastJoin : ", ";
        text += field(kKnown[i]);
    }
    return text;
}

}  // namespace

std::string MissingProgramAdvice()
{
    // The lists come from kKnown, so a program added there shows up in this text too.
    return "Multiple alignment runs one of these programs: " +
           Listed([](const KnownProgram& k) { return std::string(k.title) + " (" + k.name + ")"; },
                  " or ") +
           ". The Debian packages " +
           Listed([](const KnownProgram& k) { return std::string(k.package); }, " and ") +
           " install them (for example: apt install clustalo). The settings file chooses one in "
           "its [MultAlign] section: Program= " +
           Listed([](const KnownProgram& k) { return std::string(k.name); }, " or ") +
           ", and ProgramPath= names the program's file when it is not on the PATH.";
}

std::string SettingsFilePath()
{
    const char* env = std::getenv("QUIRAVO_SETTINGS");
    // A variable that is set but empty counts as not set.
    if (env && *env)
        return env;
    return DirectoryOfThisLibrary() + "/quiravo.ini";
}

std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key)
{
    // Binary mode can leave a carriage return at the end of a line, which Trim removes. A file
    // that cannot be opened reads like a missing key.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Trimming first lets indented comments and headers be recognised. A semicolon further
        // along a line belongs to the value.
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            // For "[MultAlign]" the bracket closes at 10, so 9 characters from position 1 are
            // compared. A header without a closing bracket ends the current section and opens
            // none.
            inSection =
                close != std::string::npos && SameName(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        // Splitting at the first equals sign lets the value contain more of them. The first
        // matching key wins, even if the section appears again later, and a key with no value
        // returns the same empty string as a missing one.
        const size_t eq = t.find('=');
        if (eq != std::string::npos && SameName(Trim(t.substr(0, eq)), key))
            return Trim(t.substr(eq + 1));
    }
    return {};
}

// Only an unknown program name is an error; for other missing or unusable entries the defaults of
// AlignerSettings stay or the field is empty.
std::optional<AlignerSettings> LoadAlignerSettings(const std::string& path, std::string& error)
{
    AlignerSettings s;
    const std::string program = ReadIniValue(path, "MultAlign", "Program");
    if (!program.empty()) {
        bool found = false;
        for (const auto& k : kKnown) {
            if (SameName(program, k.name)) {
                s.program = k.program;
                // The table's spelling is stored, not the user's: "MAFFT" becomes "mafft", since
                // this name is executed and file names can be case-sensitive.
                s.programName = k.name;
                found = true;
            }
        }
        if (!found) {
            error = "The aligner \"" + program + "\" named in the settings is not known; use " +
                    Listed([](const KnownProgram& k) { return std::string(k.name); }, " or ") + ".";
            return std::nullopt;
        }
    }
    // Left empty when the key is missing, which makes BuildAlignerCommand run programName instead.
    s.programPath = ReadIniValue(path, "MultAlign", "ProgramPath");
    const std::string timeout = ReadIniValue(path, "MultAlign", "TimeoutSeconds");
    if (!timeout.empty()) {
        char* end = nullptr;
        const long value = std::strtol(timeout.c_str(), &end, 10);
        // The whole text must be a number from 1 to 604,800, one week in seconds. "60s" stops at
        // the s, and "0" and "700000" are out of range; each leaves the default in place without a
        // message. The upper limit also keeps the cast to int from overflowing.
        if (end && *end == '\0' && value > 0 && value <= 7 * 24 * 3600)
            s.timeoutSeconds = static_cast<int>(value);
    }
    return s;
}

}  // namespace qvalign
