// Reads small files of every import format through the built filter libraries and checks
// the names, letters and length bound the editor receives.
#include "filter_lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::FilterLib;
using qvtest::Import;
using qvtest::Sequence;

// Runs a table of small file texts through the filter libraries, one parameterized test per row.
// The row's text is written to a temporary file, Import drives the named library through the whole
// open, read and close sequence, and the copied result is compared with what the row expects. The
// expectations come in stages: acceptance first, then opening, then the length bound and the
// sequences, and a row that expects a stage to fail ends its test there. Rows share nothing but
// the constant table and the process's temporary directory, where the label keeps their files
// apart.
struct FormatCase {
    // Serves three purposes: the suffix of the test's name, the stem of the temporary file, and
    // the text printed for the parameter. It must therefore be unique in the table and hold only
    // letters, digits and underscores, since GoogleTest rejects other or repeated parameter names
    // when it registers the tests. A pointer is enough because the rows use string literals, which
    // outlive the copies GoogleTest makes.
    const char* label;
    // Library name without folder or ending: FilterLib turns "rdssq" into QV_BIN_DIR/rdssq.so. A
    // name that cannot be loaded makes its constructor throw, which fails that row's test and
    // leaves the others running.
    const char* lib;
    // The exact bytes of the file, as WriteTemp opens it in binary mode; the "\r\n" rows depend on
    // that. It is a std::string rather than a pointer so that rows can be put together at
    // start-up, such as the CLUSTAL title padded with 3u << 20 letters. A "\0" inside a plain
    // literal would end the text there.
    std::string content;
    // Acceptance looks at how the file begins and promises nothing about the rest. "# CLUSTAL"
    // expects 0, while "CLUSTAL W" followed by blank lines expects 1 here and 0 for init, because
    // the title is known but no block follows. With 0 here the remaining fields are not looked at.
    int valid;                   // IsValidFile
    // A 0 after valid 1 means the whole file is refused, even when part of it could be read. In
    // ">A\n\n>B\nMK\n" entry B has letters, but A has none, so the row expects 0 and no sequences.
    // The PHYLIP header " 2 5" is refused likewise, because its first row brings only the three
    // letters MKV.
    int init;                    // InitGetSeq in mode 2
    // Listed in the order of the library's sequence numbers, which start at 1; a name may occur
    // twice, as x does in the Stockholm file with two alignments. The letters are those handed to
    // the host, after gaps and references are resolved. In the NEXUS row with GAP=. and
    // MATCHCHAR=: the first sequence "MKV.LL" becomes "MKV-LL", and "::A:::" below it takes M, K,
    // the gap and LL from there to give "MKA-LL".
    std::vector<Sequence> seqs;  // checked when init is 1
    // The bound the library reports, which can exceed the longest sequence delivered. For the
    // IntelliGenetics text "MKV\nLLA1" it is 7 because the closing 1 is counted, though only the
    // six letters MKVLLA are returned. In PIR the closing "*" is not counted: 10 + 10 + 2 letters
    // give 22. A new row needs the library's bound here, not simply the size of its longest
    // sequence.
    long maxLength;              // checked when not -1
};

// GoogleTest prints a test's parameter through this operator, finding it because it stands in the
// same namespace as FormatCase. Without it the parameter would be shown as raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const FormatCase& c)
{
    // The label alone identifies the row; printing content as well would flood the output, since
    // one row holds a title of about three million characters.
    return os << c.label;
}

// One unbroken token of 100 letters, used both as input and as the expected letters, so a reader
// that split or cut the token would no longer match. It and the next constant have to stay above
// kCases: objects in one source file are constructed in the order they are defined, and the table
// copies both strings while it is being built.
const std::string kLong100(100, 'W');
// Two different halves make the position of a loss visible. If reading stopped at 256 characters,
// for instance, 150 A and 106 C would come back instead of 150 of each, and pieces joined in the
// wrong order would differ too, which 300 equal letters could not show.
const std::string kLong300 = std::string(150, 'A') + std::string(150, 'C');

// Rows are filled by position, so the values must follow the order of FormatCase's members.
// Neighbouring string literals join into one, which lets a long text span several source lines; a
// comma put between them would start the next member. Rows expecting a refusal give {} and -1 for
// the two members that are then not checked. Many rows pin down one decision of a reader: in the
// PHYLIP row "GLB5_PETMAPIVDTG" the first 10 columns are the name GLB5_PETMA, and the 6 letters
// PIVDTG plus SVAP from the next block make up the 10 the header declares.
const std::vector<FormatCase> kCases = {
    // Pearson
    {"pearson_tokens_across_lines",
     "rdssq",
     ">SEQ1\nMKV LLA\n  GG\n>SEQ2 second one\nAC\n",
     1,
     1,
     {{"SEQ1", "MKVLLAGG"}, {"SEQ2 second one", "AC"}},
     8},
    {"pearson_inner_spaces_of_name_kept",
     "rdssq",
     ">  SEQ1  human protein  \nMK\n",
     1,
     1,
     {{"SEQ1  human protein", "MK"}},
     2},
    {"pearson_token_of_100_kept_whole",
     "rdssq",
     ">T\n" + kLong100 + "\n",
     1,
     1,
     {{"T", kLong100}},
     100},
    {"pearson_line_of_300_read_whole",
     "rdssq",
     ">T\n" + kLong300 + "\n",
     1,
     1,
     {{"T", kLong300}},
     300},
    {"pearson_last_line_without_line_end", "rdssq", ">A\nMKV\nLLA", 1, 1, {{"A", "MKVLLA"}}, 6},
    {"pearson_crlf_line_ends",
     "rdssq",
     ">A\r\nMK\r\nVL\r\n>B\r\nW\r\n",
     1,
     1,
     {{"A", "MKVL"}, {"B", "W"}},
     4},
    {"pearson_name_cut_to_80",
     "rdssq",
     ">" + std::string(100, 'n') + "\nMK\n",
     1,
     1,
     {{std::string(80, 'n'), "MK"}},
     2},
    {"pearson_no_character_filtered_but_dot_gap",
     "rdssq",
     ">A\nMK*1.-\n",
     1,
     1,
     {{"A", "MK*1--"}},
     6},
    // A record without letters is refused with a message naming it, not left to the host.
    {"pearson_header_as_last_line_refused", "rdssq", ">A\nMK\n>B", 1, 0, {}, -1},
    {"pearson_record_without_letters_refused", "rdssq", ">A\n\n>B\nMK\n", 1, 0, {}, -1},
    {"pearson_empty_name_fails_scan", "rdssq", ">A\nMK\n>  \nAC\n", 1, 0, {}, -1},
    {"pearson_refuses_pir", "rdssq", ">P1;CCHU\nd\nMK*\n", 0, 0, {}, -1},
    {"pearson_refuses_pir_fragment", "rdssq", ">F1;A32902\nd\nQTYSG*\n", 0, 0, {}, -1},
    {"pearson_refuses_pir_dna", "rdssq", ">DL;GENBANK\nd\nACGT*\n", 0, 0, {}, -1},
    {"pearson_refuses_pir_unknown_type", "rdssq", ">XX;A\nd\nMK*\n", 0, 0, {}, -1},
    {"pearson_takes_semicolon_names", "rdssq", ">AB;C\nMK\n", 1, 1, {{"AB;C", "MK"}}, 2},
    {"pearson_refuses_text", "rdssq", "hello\n>A\nMK\n", 0, 0, {}, -1},
    // Blank lines and ";" comment lines before the first header.
    {"pearson_leading_blank_and_comment_lines",
     "rdssq",
     "\n\n;comment of the old format\n;\n>A\nMK\n>B\nVL\n",
     1,
     1,
     {{"A", "MK"}, {"B", "VL"}},
     2},
    {"pearson_refuses_pir_after_comment", "rdssq", ";c\n>P1;CCHU\nd\nMK*\n", 0, 0, {}, -1},
    // A2M: "." and "-" are gaps, lower-case insert letters keep their case.
    {"pearson_a2m_dots_are_gaps",
     "rdssq",
     ">s1\nMK.vLLa.-W\n>s2\nM..KVLL.A-\n",
     1,
     1,
     {{"s1", "MK-vLLa--W"}, {"s2", "M--KVLL-A-"}},
     10},

    // NBRF/PIR
    {"pir_two_entries",
     "rdnbrf",
     ">P1;CCHU\nCytochrome c - human\nGDVEKGKKIF VQKCAQCHTV\nEK*\n\n>P1;B\ndesc\nMK*\n",
     1,
     1,
     {{"CCHU", "GDVEKGKKIFVQKCAQCHTVEK"}, {"B", "MK"}},
     22},
    {"pir_missing_terminator_keeps_last_letter",
     "rdnbrf",
     ">P1;A\nd\nMKV\n",
     1,
     1,
     {{"A", "MKV"}},
     3},
    // A ">" line without a PIR type code is listed but does not end the letters before it.
    {"pir_other_header_joins_previous_letters",
     "rdnbrf",
     ">P1;A\nd\nMK\n>B\nxx\nVL*\n",
     1,
     1,
     {{"A", "MK>BxxVL"}, {"B", "VL"}},
     8},
    // Every PIR type code opens an entry and ends the letters before it.
    {"pir_every_type_code",
     "rdnbrf",
     ">F1;A\nd\nMK\n>DL;B\nd\nAC*\n>DC;C\nd\nGT*\n>RL;D\nd\nAU*\n>RC;E\nd\nCU*\n"
     ">N3;F\nd\nAA*\n>N1;G\nd\nCC*\n>XX;H\nd\nWW*\n>P1;I\nd\nMKV*\n",
     1,
     1,
     {{"A", "MK"},
      {"B", "AC"},
      {"C", "GT"},
      {"D", "AU"},
      {"E", "CU"},
      {"F", "AA"},
      {"G", "CC"},
      {"H", "WW"},
      {"I", "MKV"}},
     3},
    // A full entry: comments, references each with an untagged citation line, A; and F;
    // lines stand between the title and the sequence; "*" ends the letters.
    {"pir_annotation_lines_are_no_letters",
     "rdnbrf",
     ">P1;CCHU\ncytochrome c - human\nC;Species: Homo sapiens (man)\n"
     "R;Evans, M.J.; Scarpulla, R.C.\nProc. Natl. Acad. Sci. U.S.A. 85, 9625-9629, 1988\n"
     "A;Title: The human somatic cytochrome c gene.\nA;Residues: 1-105 <EVA>\n"
     "R;Matsubara, H.\nJ. Biol. Chem. 238, 2732-2753, 1963\nC;Keywords: heme; iron\n"
     "F;2-105/Product: cytochrome c #status experimental <MAT>\n"
     "MGDVEKGKKI FIMKCSQCHT\nVEKGG*\nafter the end\n>P1;NEXT\nd\nMK*\n",
     1,
     1,
     {{"CCHU", "MGDVEKGKKIFIMKCSQCHTVEKGG"}, {"NEXT", "MK"}},
     25},
    // Comment lines may open the file; the first entry starts at the first header.
    {"pir_leading_comment_lines",
     "rdnbrf",
     "C; A sample alignment in the PIR format\n\n>P1;5fd1\n"
     "structureX:5fd1:1    :A:106  "
     ":A:ferredoxin\nAFVVTD\nNCIK*\n\n>P1;1fdx\nsequence:1fdx\nAY--IN*\n",
     1,
     1,
     {{"5fd1", "AFVVTDNCIK"}, {"1fdx", "AY--IN"}},
     10},
    {"pir_leading_text_refused", "rdnbrf", "some text\n>P1;A\nd\nMK*\n", 0, 0, {}, -1},
    {"pir_name_cut_to_80",
     "rdnbrf",
     ">P1; " + std::string(90, 'p') + "\nd\nM*\n",
     1,
     1,
     {{std::string(80, 'p'), "M"}},
     1},
    {"pir_header_only", "rdnbrf", ">P1;A\n", 1, 0, {}, -1},
    {"pir_refuses_pearson", "rdnbrf", ">A\nMK\n", 0, 0, {}, -1},

    // GCG/MSF in this editor's own layout: names with spaces, "." gaps, ended sequences
    {"msf_own_layout",
     "rdmsf",
     "Quiravo2\r\n\r\n   MSF:   60  Type: P Tue Dec 15 04:00:00 2026 Check:  1234  ..\r\n\r\n"
     " Name: my seq          oo  Len: 0060  Check:  1111  Weight: 1.00\r\n"
     " Name: other.x         oo  Len: 0052  Check:  1111  Weight: 1.00\r\n\r\n//\r\n\r\n\r\n"
     "my seq          ABCDEFGHIK LMNPQRSTVW ACDEFGHIKL MNPQRSTVWY ACDEFGHIKL \r\n"
     "other.x         ABC..FGHIK LMNPQRSTVW ACDEFGHIKL MNPQRSTVWY ACDEFGHIKL \r\n\r\n"
     "my seq          MNPQRSTVWY \r\n"
     "other.x         MN\r\n\r\n",
     1,
     1,
     {{"my seq", "ABCDEFGHIKLMNPQRSTVWACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWY"},
      {"other.x", "ABC--FGHIKLMNPQRSTVWACDEFGHIKLMNPQRSTVWYACDEFGHIKLMN"}},
     60},
    // The usual layout of other programs: file name on the MSF line, position lines, "~" gaps
    {"msf_position_lines_and_tilde_gaps",
     "rdmsf",
     "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n  x.msf MSF: 12 Type: P 15/12/26 CompCheck: 1 ..\n\n"
     "  Name: a_rather_long_name Len: 12 Check: 1 Weight: 1.00\n  Name: b Len: 12 Check: 1 Weight: "
     "1.00\n\n//\n\n"
     "                   1          11\n"
     "a_rather_long_name MKV.LLAGGW ~~\n"
     "b                  ~~~MKLLA.G WC\n\n",
     1,
     1,
     {{"a_rather_long_name", "MKV-LLAGGW--"}, {"b", "---MKLLA-GWC"}},
     12},
    // A five-wide name column puts a group gap where this editor's name field would end
    {"msf_narrow_name_column",
     "rdmsf",
     "PileUp\n\n MSF: 20 Type: P Check: 1 ..\n\n//\n\ns1   ABCDEFGHIK LMNPQRSTVW\ns2   ACDEFGHIKL "
     "MNPQRSTVWY\n",
     1,
     1,
     {{"s1", "ABCDEFGHIKLMNPQRSTVW"}, {"s2", "ACDEFGHIKLMNPQRSTVWY"}},
     20},
    // Files this editor wrote before its names became one word: a blank inside the
    // 15-character field, also when every first word has the same width or there is one row
    {"msf_own_layout_same_width_first_words",
     "rdmsf",
     "Quiravo2\r\n\r\n   MSF:   12  Type: P Tue Dec 15 04:00:00 2026 Check:  1234  ..\r\n\r\n"
     " Name: NP_000549.1 hem oo  Len: 0012  Check:  1111  Weight: 1.00\r\n"
     " Name: NP_000558.1 hem oo  Len: 0012  Check:  1111  Weight: 1.00\r\n\r\n//\r\n\r\n\r\n"
     "NP_000549.1 hem VLSPADKTNV KA                     \r\n"
     "NP_000558.1 hem VHLTPEEKSA VT                     \r\n\r\n",
     1,
     1,
     {{"NP_000549.1 hem", "VLSPADKTNVKA"}, {"NP_000558.1 hem", "VHLTPEEKSAVT"}},
     12},
    {"msf_own_layout_one_row",
     "rdmsf",
     "Quiravo2\r\n\r\n   MSF:   12  Type: P Tue Dec 15 04:00:00 2026 Check:  1234  ..\r\n\r\n"
     " Name: abcd hemoglobin oo  Len: 0012  Check:  1111  Weight: 1.00\r\n\r\n//\r\n\r\n\r\n"
     "abcd hemoglobin VLSPADKTNV KA                     \r\n\r\n",
     1,
     1,
     {{"abcd hemoglobin", "VLSPADKTNVKA"}},
     12},
    // The same columns from a writer with a five-wide name column: the header names decide
    {"msf_narrow_name_column_with_header_names",
     "rdmsf",
     "PileUp\n\n MSF: 20 Type: P Check: 1 ..\n\n Name: abcd Len: 20 Check: 1 Weight: 1.00\n"
     " Name: efgh Len: 20 Check: 1 Weight: 1.00\n\n//\n\n"
     "abcd hemoglobin VLSPADKTNV\nefgh hemoglobin VHLTPEEKSA\n",
     1,
     1,
     {{"abcd", "hemoglobinVLSPADKTNV"}, {"efgh", "hemoglobinVHLTPEEKSA"}},
     20},
    // Lines of text above the MSF line, as GCG PileUp writes them; without blocks, refused.
    {"msf_comment_before_msf_line_without_blocks",
     "rdmsf",
     "PileUp\n\nsome comment\n MSF: 20 Type: P ..\n//\n",
     1,
     0,
     {},
     -1},
    {"msf_pileup_header_lines",
     "rdmsf",
     "PileUp of: @prot.list\n\n Symbol comparison table: GenRunData:blosum62.cmp  CompCheck: "
     "1102\n\n"
     "                   GapWeight: 8\n             GapLengthWeight: 2 \n\n"
     " prot.msf  MSF: 12  Type: P  May 5, 1999 10:02  Check: 4711 ..\n\n"
     " Name: hba   Len:    12  Check: 1  Weight:  1.00\n Name: hbb   Len:    12  Check: 2  Weight: "
     " 1.00\n\n//\n\n"
     "       1         10 \nhba    VLSPADKTNV KA\nhbb    VHLTPEEK.. ~~\n",
     1,
     1,
     {{"hba", "VLSPADKTNVKA"}, {"hbb", "VHLTPEEK----"}},
     12},
    {"msf_na_multiple_alignment_line",
     "rdmsf",
     "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 8  Type: N  Check: 1 ..\n\n"
     " Name: d1 Len: 8 Check: 1 Weight: 1.00\n Name: d2 Len: 8 Check: 1 Weight: 1.00\n\n//\n\n"
     "d1  ACGTACGT\nd2  ACG.ACGT\n",
     1,
     1,
     {{"d1", "ACGTACGT"}, {"d2", "ACG-ACGT"}},
     8},
    // STANDARD data: a last group of digits is letters, also when it equals the residues before
    // it (GCG writes no counts after the letters).
    {"msf_digits_ending_lines_are_letters",
     "rdmsf",
     "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 14  Type: P  Check: 1 ..\n\n"
     " Name: t1 Len: 14 Check: 1 Weight: 1.00\n Name: t2 Len: 14 Check: 1 Weight: 1.00\n\n//\n\n"
     "t1  0110101101 011\nt2  0000111100 10\n\nt1  1\nt2  01\n",
     1,
     1,
     {{"t1", "01101011010111"}, {"t2", "00001111001001"}},
     14},
    {"msf_without_sequence_part",
     "rdmsf",
     "PileUp\n\n MSF: 20 Type: P Check: 1 ..\n\n Name: a\n",
     1,
     0,
     {},
     -1},

    // CLUSTAL in this editor's own layout: 15-character names with spaces, 60 columns
    {"clustal_own_layout",
     "rdaln",
     "CLUSTAL V multiple sequence alignment\r\n\r\n\r\n"
     "my seq          MKVLLA-GGW" +
         std::string(50, ' ') +
         "\r\n"
         "longname_of_18c MKVLIAGGW" +
         std::string(51, ' ') +
         "\r\n"
         "                ****.* *  \r\n\r\n"
         "my seq          CC" +
         std::string(58, ' ') +
         "\r\n"
         "longname_of_18c " +
         std::string(60, ' ') +
         "\r\n"
         "                \r\n\r\n",
     1,
     1,
     {{"my seq", "MKVLLA-GGWCC"}, {"longname_of_18c", "MKVLIAGGW"}},
     12},
    // Narrow name column (Clustal Omega style) with marks inside the first 15 columns
    {"clustal_narrow_names",
     "rdaln",
     "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\n"
     "s1      MKVLLAGGWC\ns2      MKV-LAGGWC\n        *** ******\n\n"
     "s1      DE\ns2      DE\n        **\n",
     1,
     1,
     {{"s1", "MKVLLAGGWCDE"}, {"s2", "MKV-LAGGWCDE"}},
     12},
    // Wide name column and residue counts at the ends of the lines
    {"clustal_wide_names_and_counts",
     "rdaln",
     "CLUSTAL W (1.83) multiple sequence alignment\n\n"
     "a_name_of_twenty_ch      MKVLLAGGWC 10\nb                        MKV-LAGGWC 9\n"
     "                         *** ******\n\n"
     "a_name_of_twenty_ch      DE 12\nb                        D- 10\n",
     1,
     1,
     {{"a_name_of_twenty_ch", "MKVLLAGGWCDE"}, {"b", "MKV-LAGGWCD-"}},
     12},
    // Names with a blank in the 15-character field, every first word of the same width
    {"clustal_own_layout_same_width_first_words",
     "rdaln",
     "CLUSTAL V multiple sequence alignment\r\n\r\n\r\n"
     "NP_000549.1 hem VLSPADKTNV" +
         std::string(50, ' ') +
         "\r\n"
         "NP_000558.1 hem VHLTPEEKSA" +
         std::string(50, ' ') +
         "\r\n"
         "                 .        \r\n\r\n",
     1,
     1,
     {{"NP_000549.1 hem", "VLSPADKTNV"}, {"NP_000558.1 hem", "VHLTPEEKSA"}},
     10},
    {"clustal_own_layout_one_row",
     "rdaln",
     "CLUSTAL V multiple sequence alignment\r\n\r\n\r\n"
     "Sw:Hb  HBA_HUM  VLSPADKTNV" +
         std::string(50, ' ') +
         "\r\n"
         "                **********\r\n\r\n",
     1,
     1,
     {{"Sw:Hb  HBA_HUM", "VLSPADKTNV"}},
     10},
    {"clustal_inner_blanks_are_no_residues",
     "rdaln",
     "CLUSTAL\n\nAA              MKV LLA GGW\nBB              MKVLLAGGWC\n",
     1,
     1,
     {{"AA", "MKVLLAGGW"}, {"BB", "MKVLLAGGWC"}},
     10},
    // The file test looks at a bounded start of the file; the import itself reads everything.
    {"clustal_title_of_3_mb",
     "rdaln",
     "CLUSTAL" + std::string(3u << 20, 'x') + "\n\nA               MK\n",
     1,
     1,
     {{"A", "MK"}},
     2},
    // Digits at a line's end are a count only when they equal the row's residues so far
    // (gaps not counted); otherwise they are letters, as STANDARD data holds them.
    {"clustal_counts_decided_by_residues",
     "rdaln",
     "CLUSTAL W (1.83) multiple sequence alignment\n\n"
     "t1      0110101101 10\nt2      --10101101 8\nt3      0110101101 0112\n\n"
     "t1      01 12\nt2      01 10\nt3      11 9\n",
     1,
     1,
     {{"t1", "011010110101"}, {"t2", "--1010110101"}, {"t3", "01101011010112119"}},
     17},
    {"clustal_count_after_gaps_only",
     "rdaln",
     "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\ns1      MKVL\t4\ns2      ----\t0\n\ns1     "
     " AG\t6\ns2      MK\t2\n",
     1,
     1,
     {{"s1", "MKVLAG"}, {"s2", "----MK"}},
     6},
    // Other aligners' title lines above the same body.
    {"clustal_muscle_title",
     "rdaln",
     "MUSCLE (3.8) multiple sequence alignment\n\n\nhba     VLSPADKTNV\nhbb     VHLTPEEKSA\n"
     "        *.:  :.  .\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLTPEEKSA"}},
     10},
    {"clustal_probcons_title",
     "rdaln",
     "PROBCONS version 1.12 multiple sequence alignment\n\nhba     VLSPADKTNV\nhbb     "
     "VHLT-EEKSA\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLT-EEKSA"}},
     10},
    {"clustal_msaprobs_title",
     "rdaln",
     "MSAPROBS version 0.9.7 multiple sequence alignment\n\nhba     VLSPADKTNV\nhbb     "
     "VHLT-EEKSA\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLT-EEKSA"}},
     10},
    {"clustal_kalign_title",
     "rdaln",
     "Kalign (2.0) alignment in ClustalW format\n\n\nhba     VLSPADKTNV\nhbb     VHLT-EEKSA\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLT-EEKSA"}},
     10},
    {"clustal_tcoffee_title",
     "rdaln",
     "T-COFFEE, Version_11.00.8cbe486 (2014-08-12 22:05:29 - Revision 8cbe486 - Build 477)\n\n\n"
     "hba     VLSPADKTNV\nhbb     VHLT-EEKSA\n        *   ** *\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLT-EEKSA"}},
     10},
    {"clustal_other_aligners_title",
     "rdaln",
     "ProbAlign version 1.4 multiple sequence alignment\n\nhba     VLSPADKTNV\nhbb     "
     "VHLT-EEKSA\n",
     1,
     1,
     {{"hba", "VLSPADKTNV"}, {"hbb", "VHLT-EEKSA"}},
     10},
    {"clustal_refuses_text_about_alignments",
     "rdaln",
     "Notes on the multiple sequence alignments\nhba VLSP\n",
     0,
     0,
     {},
     -1},
    {"clustal_no_block", "rdaln", "CLUSTAL W\n\n\n", 1, 0, {}, -1},
    {"clustal_refuses_other", "rdaln", "CLUSTALW\n", 1, 0, {}, -1},
    {"clustal_refuses_text", "rdaln", "# CLUSTAL\nA MK\n", 0, 0, {}, -1},

    // SWISS-PROT
    {"swiss_two_entries",
     "rdsprot",
     "ID   CYC_HUMAN      STANDARD;      PRT;    12 AA.\nAC   P99999;\nDE   Cytochrome c.\n"
     "SQ   SEQUENCE   12 AA;  11749 MW;  1 CRC32;\n     GDVEKGKKIF VQ\n//\n"
     "ID   CYC_HORSE      STANDARD;      PRT;    4 AA.\nDE   Cytochrome c (horse).\n"
     "SQ   SEQUENCE   4 AA;  11 MW;\n     MKVL\n//\n",
     1,
     1,
     {{"CYC_HUMAN", "GDVEKGKKIFVQ"}, {"CYC_HORSE", "MKVL"}},
     12},
    {"swiss_more_letters_than_declared",
     "rdsprot",
     "ID   X\nSQ   SEQUENCE   3 AA;\n     MKVLLAGG\n//\n",
     1,
     1,
     {{"X", "MKVLLAGG"}},
     8},
    {"swiss_last_entry_without_end_line",
     "rdsprot",
     "ID   A  x\nSQ   SEQUENCE   2 AA;\n     MK\n//\nID   B  y\nSQ   SEQUENCE   3 AA;\n     VLW",
     1,
     1,
     {{"A", "MK"}, {"B", "VLW"}},
     3},
    {"swiss_blank_line_after_last_entry",
     "rdsprot",
     "ID   A\nSQ   SEQUENCE   2 AA;\n     MK\n//\n\n",
     1,
     1,
     {{"A", "MK"}},
     2},
    {"swiss_declared_zero_fails",
     "rdsprot",
     "ID   A\nSQ   SEQUENCE   0 AA;\n     MK\n//\n",
     1,
     0,
     {},
     -1},
    {"swiss_no_sq_line_fails", "rdsprot", "ID   A\nDE   d\n     MK\n//\n", 1, 0, {}, -1},
    {"swiss_refuses_comment_first", "rdsprot", "CC   x\nID   A\n", 0, 0, {}, -1},

    // IntelliGenetics: this editor's dialect and the common one
    {"ig_title_form_feeds_and_id_lines",
     "rdsemi",
     "Intelligenetics\n; ID  SEQA\n; DE first one\nSEQA-line\nMKV\nLLA1\n\f\n; ID "
     "SEQB\nnameline\nAC2\n",
     1,
     1,
     {{"SEQA", "MKVLLA"}, {"SEQB", "AC"}},
     7},
    {"ig_comment_runs_and_name_lines",
     "rdsemi",
     ";first protein\nseq1\nMKVL\nAA1\n;\n;more\ns2\nAC-D1\n",
     1,
     1,
     {{"seq1", "MKVLAA"}, {"s2", "AC-D"}},
     7},
    {"ig_terminator_dropped_only_when_one",
     "rdsemi",
     ";c\nA\nMKV\n;c\nB\nMKV2\n",
     1,
     1,
     {{"A", "MKV"}, {"B", "MKV"}},
     4},
    {"ig_last_line_without_line_end", "rdsemi", ";c\nA\nMKV\nLLX", 1, 1, {{"A", "MKVLLX"}}, 6},
    {"ig_blank_and_inner_blanks_are_no_letters",
     "rdsemi",
     ";c\nA\nMK VL\n\nWW1\n",
     1,
     1,
     {{"A", "MKVLWW"}},
     7},
    {"ig_entry_without_sequence_fails", "rdsemi", ";c\nA\n", 1, 0, {}, -1},
    {"ig_refuses_other", "rdsemi", "ID   A\n", 0, 0, {}, -1},

    // Stockholm: blocks matched by name, annotation lines never letters, "." and "-" gaps
    {"stockholm_blocks_matched_by_name",
     "rdstk",
     "# STOCKHOLM 1.0\n#=GF ID Globin\n#=GS b DE beta chain\n\na  MKV.LL\nb  MK-ALL\n"
     "#=GR a SS HHHHHH\n#=GC SS_cons HHHHHH\n\nb  GG\na  WW\n//\n",
     1,
     1,
     {{"a", "MKV-LLWW"}, {"b", "MK-ALLGG"}},
     8},
    {"stockholm_every_alignment_of_the_file",
     "rdstk",
     "# STOCKHOLM 1.0\nx AC\ny A-\n//\n# STOCKHOLM 1.0\n#=GF ID Second\nx MKV\nz M.V\n//\n",
     1,
     1,
     {{"x", "AC"}, {"y", "A-"}, {"x", "MKV"}, {"z", "M-V"}},
     3},
    {"stockholm_crlf_and_no_end_line",
     "rdstk",
     "# STOCKHOLM 1.0\r\nseq1 MK..VL\r\nseq2 MKAAVL",
     1,
     1,
     {{"seq1", "MK--VL"}, {"seq2", "MKAAVL"}},
     6},
    {"stockholm_without_rows", "rdstk", "# STOCKHOLM 1.0\n#=GF ID x\n//\n", 1, 0, {}, -1},
    {"stockholm_refuses_other", "rdstk", "#STOCKHOLM\na MK\n", 0, 0, {}, -1},

    // PHYLIP: the layout is the one whose rows all hold nchar letters
    {"phylip_strict_interleaved_name_touching_letters",
     "rdphy",
     " 2 10\nGLB5_PETMAPIVDTG\nHBB_HUMAN --VHLT\n\nSVAP\nPEEK\n",
     1,
     1,
     {{"GLB5_PETMA", "PIVDTGSVAP"}, {"HBB_HUMAN", "--VHLTPEEK"}},
     10},
    {"phylip_strict_name_with_blank",
     "rdphy",
     " 2 6\nHBB human MKV-LL\nHBA horse MKVALL\n",
     1,
     1,
     {{"HBB human", "MKV-LL"}, {"HBA horse", "MKVALL"}},
     6},
    {"phylip_relaxed_interleaved_long_names",
     "rdphy",
     "2 12\nhemoglobin_beta_human MKV-LL\nmyo_whale_long MKVALL\n\nAGGWCD\nAGG-CD\n",
     1,
     1,
     {{"hemoglobin_beta_human", "MKV-LLAGGWCD"}, {"myo_whale_long", "MKVALLAGG-CD"}},
     12},
    {"phylip_sequential_rows_over_lines",
     "rdphy",
     " 2 12\nseq1      MKV-LL\nAGGWCD\nseq2      MKVALL\n   AGG-CD\n",
     1,
     1,
     {{"seq1", "MKV-LLAGGWCD"}, {"seq2", "MKVALLAGG-CD"}},
     12},
    {"phylip_sequential_relaxed",
     "rdphy",
     " 2 8\nhemoglobin_beta_human MKV-\nLLAG\nmyoglobin MKVALLAG\n",
     1,
     1,
     {{"hemoglobin_beta_human", "MKV-LLAG"}, {"myoglobin", "MKVALLAG"}},
     8},
    // A header that fits no layout is refused, not read into rows of other lengths
    {"phylip_wrong_header_counts", "rdphy", " 2 5\nseq1 MKV\nseq2 MKVLL\n", 1, 0, {}, -1},
    {"phylip_every_data_set_of_the_file",
     "rdphy",
     " 1 2\nA         MK\n\n 2 3\nB         MKV\nC         M-V\n",
     1,
     1,
     {{"A", "MK"}, {"B", "MKV"}, {"C", "M-V"}},
     3},
    {"phylip_crlf_and_options_after_counts",
     "rdphy",
     "  1   4  I\r\nA         MK-L\r\n",
     1,
     1,
     {{"A", "MK-L"}},
     4},
    {"phylip_refuses_other", "rdphy", "2 x\nA MK\n", 0, 0, {}, -1},
    {"phylip_refuses_zero_rows", "rdphy", "0 4\n", 0, 0, {}, -1},

    // NEXUS
    {"nexus_data_interleaved_quoted_names_comments",
     "rdnex",
     "#NEXUS\n[written by hand]\nBEGIN DATA;\n  DIMENSIONS NTAX=2 NCHAR=8;\n"
     "  FORMAT DATATYPE=PROTEIN GAP=- MISSING=? INTERLEAVE;\n  MATRIX\n"
     "'HBB human' MKV- [four]\n'it''s'     MKVA\n\n'HBB human' LLAG\n'it''s'     L?AG\n  ;\nEND;\n"
     "BEGIN TREES;\n  TREE t = ('HBB human','it''s');\nEND;\n",
     1,
     1,
     {{"HBB human", "MKV-LLAG"}, {"it's", "MKVAL?AG"}},
     8},
    {"nexus_taxa_characters_gap_and_matchchar",
     "rdnex",
     "#NEXUS\nBEGIN TAXA;\n DIMENSIONS NTAX=3;\n TAXLABELS a b c;\nEND;\nBEGIN CHARACTERS;\n"
     " DIMENSIONS NCHAR=6;\n FORMAT DATATYPE=PROTEIN GAP=. MATCHCHAR=: ;\n MATRIX\n"
     " a MKV.LL\n b ::A:::\n c ...MKV\n;\nEND;\n",
     1,
     1,
     {{"a", "MKV-LL"}, {"b", "MKA-LL"}, {"c", "---MKV"}},
     6},
    {"nexus_rows_over_lines_nested_comment_and_sets",
     "rdnex",
     "#nexus\nbegin data;\ndimensions ntax=2 nchar=10;\nformat datatype=protein;\nmatrix\n"
     "first MKVLL [a [nested] comment]\nAGGWC\nsecond MK{AC}LLAGG\nW(ST)\n;\nend;\n",
     1,
     1,
     {{"first", "MKVLLAGGWC"}, {"second", "MK?LLAGGW?"}},
     10},
    {"nexus_transposed_matrix_not_read",
     "rdnex",
     "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=2;\nFORMAT TRANSPOSE;\nMATRIX\nc1 AB\nc2 "
     "CD\n;\nEND;\n",
     1,
     0,
     {},
     -1},
    {"nexus_without_matrix",
     "rdnex",
     "#NEXUS\nBEGIN TREES;\nTREE t = (a,b);\nEND;\n",
     1,
     0,
     {},
     -1},
    {"nexus_refuses_other", "rdnex", "NEXUS\nBEGIN DATA;\n", 0, 0, {}, -1},
};

// Carries only the row, reached through GetParam. GoogleTest builds a new fixture object for every
// row, and the library is loaded in the test body, so nothing has to be reset between rows.
class FormatCases : public ::testing::TestWithParam<FormatCase> {};

// Some failures come from outside the checks below: FilterLib throws when the library or one of
// its entries is missing, and Import throws when GetSeqByNum writes into the 64 guard bytes behind
// the buffer. GoogleTest reports either exception as a failure of this row.
TEST_P(FormatCases, ImportsAsTheEditorDoes)
{
    // A reference avoids copying the row with its text; GoogleTest keeps the parameter alive for
    // the whole test.
    const FormatCase& c = GetParam();
    // Lives on the stack so that the early returns below also close the library handle. It has to
    // outlive the Import call, which works through the function pointers it holds.
    FilterLib lib(c.lib);
    // The .txt ending is none of the filters' default extensions, so it does not hint at the
    // format. An older file with the same label is overwritten, and the directory name contains
    // the process id, so test processes running side by side do not touch each other's files.
    const std::string path = qvtest::WriteTemp(std::string(c.label) + ".txt", c.content);
    // Leaves the mode at its default, which takes all sequences and needs no list dialog. Names
    // and letters are copied into strings before Import calls FinishGetSeq, so the checks below
    // can use them although the file is already closed.
    const qvtest::ImportResult r = Import(lib, path);
    EXPECT_EQ(r.valid, c.valid);
    // Tests the expected value, not the one received. For a row meant to be refused there is
    // nothing more to compare, as Import stops before InitGetSeq. If a row meant to be accepted
    // was refused, the test goes on and the later checks fail too.
    if (c.valid != 1)
        return;
    // Import leaves init at 0 when the file was not accepted, so a wrongly refused file also fails
    // here if the row expects 1.
    EXPECT_EQ(r.init, c.init);
    // After an expected refusal Import has collected neither a bound nor sequences, so the rows
    // with {} and -1 end here.
    if (c.init != 1)
        return;
    // The marker lets a row leave the bound open while its sequences are still compared. In the
    // table it stands only in rows with init 0, which have already returned, so each row that gets
    // here has its bound checked.
    if (c.maxLength != -1) {
        // Exact equality is wanted, not just a bound that is large enough: the host allocates this
        // many bytes plus one for the terminator, so a changed count shows up even when all
        // letters would still fit.
        EXPECT_EQ(r.maxLength, c.maxLength);
    }
    // With a bound of 0 Import asks for no sequences and the list stays empty. Comparing it would
    // only repeat the failure the bound check has already reported.
    if (r.maxLength > 0) {
        // Compares count, order, names and letters in one step, and PrintTo writes each sequence
        // as {name: letters} on a mismatch. Odd but intended results are held fast this way: in
        // the PIR text with a plain ">B" line, the first entry reads on to the "*" and gives
        // "MK>BxxVL", 8 letters, while B is listed as well with "VL".
        EXPECT_EQ(r.seqs, c.seqs);
    }
    // Checks the library's answers against each other instead of against the table, so it still
    // tells something when the expected values are wrong, and it names the sequence that is too
    // long. A length equal to the bound is allowed, since the terminator has its own byte. The
    // cast keeps the comparison between signed numbers.
    for (const Sequence& s : r.seqs)
        EXPECT_LE(static_cast<long>(s.letters.size()), r.maxLength) << s.name;
}

// ValuesIn makes one test of each row, and the lambda replaces GoogleTest's running index with the
// label. A single case can then be run by name, for example
// Readers/FormatCases.ImportsAsTheEditorDoes/pearson_crlf_line_ends, and keeps that name when rows
// are added or moved.
INSTANTIATE_TEST_SUITE_P(Readers, FormatCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
