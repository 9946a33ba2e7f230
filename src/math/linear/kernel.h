// The inner loop of the matrix product and of both dense factorisations, and the only vector code.
//
// Every element of `c` takes its products one by one in the order of the inner index, each rounded before
// it is added or subtracted. Vector lanes hold different elements, so the bits are the same on every
// processor. A sum that is to be subtracted once is added up in a `c` of its own.
#pragma once

#include "math/linear/views.h"

namespace tesk::linear {

/// `c` is rows x columns, `a` is rows x depth and `b` is depth x columns. No element of `c` is in `a` or `b`.
template <typename C, typename A, typename B>
struct Product {
    C c;
    A a;
    B b;
    Index rows;
    Index columns;
    Index depth;
};

using FlatProduct = Product<Flat<double>, Strided, Flat<const double>>;
using WindowProduct = Product<Window, Window, Window>;
using PanelProduct = Product<Flat<double>, Window, Flat<const double>>;

/// c = a b, c += a b and c -= a b.
void storeProduct(const FlatProduct& product);
void storeProduct(const PanelProduct& product);
void addProduct(const FlatProduct& product);
void addProduct(const PanelProduct& product);
void subtractProduct(const WindowProduct& product);

/// Chooses between the vector code, which is the default where the processor can run it, and the plain
/// loop. Not while a product is running. @return whether the vector code is now in use.
bool useVectorKernel(bool wanted);

} // namespace tesk::linear
