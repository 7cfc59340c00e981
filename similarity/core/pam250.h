// The PAM250 log-odds matrix of Dayhoff, Schwartz and Orcutt (1978), and its shifted form.
#pragma once

#include <array>
#include <cstdint>

#include "pam250_table.h"

namespace qv::sim {

// Lower triangle, row by row in the residue order C S T P A G N D E Q H R K M I L V F Y W
// (row r holds the entries against the first r residues, the diagonal last).
inline constexpr const std::array<std::int16_t, 210>& kPam250Triangle = pam250::kTriangle;

// Full symmetric matrix indexed by letter codes 0..20, shifted so that the smallest entry
// of the triangle becomes 0 (values 0..25). Row and column 0 (unscored codes) hold 0.
using ShiftedMatrix = std::array<std::array<std::int16_t, 21>, 21>;
const ShiftedMatrix& ShiftedPam250();

}  // namespace qv::sim
