#pragma once

namespace tesk {

/// What most routines take for zero. It is absolute: a model's lengths lie within a few powers of ten of 1.
inline constexpr double kTiny = 1e-12;

} // namespace tesk
