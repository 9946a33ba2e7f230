// Polynomial interpolation in a grid of bytes.
#pragma once

#include "tesk/export.h"

/// Interpolates at the fractional position (`row`, `column`) through the `windowRows` × `windowColumns`
/// samples around it. A window is moved, and if need be cut, to lie in the grid; a position outside is
/// extrapolated.
/// `*error` gets the last correction across the rows, an estimate of the error; it stays with a single row.
/// @return 0; 1 for an empty grid or window, a position that is not finite, or when memory runs out.
TESK_API int Polin2(unsigned char** rows, int rowCount, int columnCount, int windowRows, int windowColumns,
                    double row, double column, double* value, double* error);

/// `Polin2` in a grid that closes on itself: the last row is followed by the first when `wrapRows` is set,
/// and otherwise the last column by the first.
TESK_API int Polin2Wrap(unsigned char** rows, int rowCount, int columnCount, int windowRows,
                        int windowColumns, int wrapRows, double row, double column, double* value,
                        double* error);
