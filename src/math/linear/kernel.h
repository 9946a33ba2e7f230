// The inner loop of the matrix product and of both dense factorisations, and the only vector code.
//
// Every element of `c` takes its products one by one in the order of the inner index, each rounded before
// it is added. Vector lanes hold different elements, so the bits are the same on every processor.
#pragma once

#include "math/linear/views.h"

namespace tesk::linear {

/// `c` is rows x columns, `a` is rows x depth and `b` is depth x columns.
struct Shape {
    Index rows;
    Index columns;
    Index depth;
};

/// c = a b, c += a b and c -= a b. No element of `c` may be one of `a` or `b`.
void storeProduct(const Flat<double>& c, const Strided& a, const Flat<const double>& b, const Shape& shape);
void addProduct(const Flat<double>& c, const Strided& a, const Flat<const double>& b, const Shape& shape);
void subtractProduct(const Window& c, const Window& a, const Window& b, const Shape& shape);

/// Chooses between the vector code, which is the default where the processor can run it, and the plain
/// loop. Not while a product is running. @return whether the vector code is now in use.
bool useVectorKernel(bool wanted);

} // namespace tesk::linear
