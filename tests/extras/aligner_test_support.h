// Shared pieces of the aligner tests: loading clustalv.so, malloc'd exchange lists, a
// settings file and fake aligner scripts in a scratch folder, and checks on the result.
#pragma once

#include "aligner_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

// Four globin fragments (horse myoglobin, Aplysia myoglobin, panda alpha and platypus
// beta haemoglobin) with some gaps left in, as an editor row would hold them.
inline const std::vector<std::string> kGlobins = {
    "--GLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKF",
    "VDWEKVNSVWSAVESDLTAIGQNILLRLFEQYPESQNHFPKFKNKS",
    "-VLSPADKTNVKATWDKIGGHAGEYGGEALERTFASFPTTKTYFPHF-DLS",
    "VHLSGGEKSAVTNLWGKV--NINELGGEALGRLLVVYPWTQRFFEAFGDLS",
};

// Loads the aligner once for the whole test program.
DoClustalVVer2Fn LoadAligner();

// A NULL-terminated list of malloc'd copies of rows, freed on destruction.
class ExchangeList {
public:
    explicit ExchangeList(const std::vector<std::string>& rows);
    ~ExchangeList();
    ExchangeList(const ExchangeList&) = delete;
    ExchangeList& operator=(const ExchangeList&) = delete;
    char** Data() { return list_; }
    std::vector<std::string> Rows() const;
    bool Terminated() const { return list_[count_] == nullptr; }

private:
    char** list_ = nullptr;
    size_t count_ = 0;
};

// A scratch folder holding quiravo.ini, fake aligners and the aligner's temporary folders
// (TMPDIR points into it); QUIRAVO_SETTINGS names its settings file while it exists.
class AlignerSandbox {
public:
    AlignerSandbox();
    ~AlignerSandbox();
    // Writes the [MultAlign] section with the given extra lines.
    void WriteSettings(const std::string& lines) const;
    // Writes an executable shell script and returns its path.
    std::string WriteScript(const std::string& name, const std::string& body) const;
    // True when the aligner left nothing behind in the temporary folder.
    bool TempIsEmpty() const;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
    std::string oldTmp_;
    bool hadTmp_ = false;
};

std::string StripGaps(const std::string& row);

// The checks every successful alignment must pass: as many rows, all of one width, only
// letters and "-", and each row holding exactly the residues of its input row, in order.
void ExpectAlignmentOf(const std::vector<std::string>& input,
                       const std::vector<std::string>& output);

bool ProgramOnPath(const std::string& name);

// The whole file, or empty when it cannot be read.
std::string ReadAll(const std::string& path);

// True once process pid is gone or a zombie; gives up after a generous while, since a
// killed process may still run for a moment after its signal arrives.
bool ProcessEnds(int pid);

}  // namespace qvtest
