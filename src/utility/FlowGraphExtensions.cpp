#include "utility/FlowGraphExtensions.h"

#include <cmath>
#include <limits>

namespace Vorn::Utility::FlowGraph {

namespace {

// Signed overflow is undefined in C++; unsigned arithmetic wraps, and since C++20 the conversion
// back to a signed type is modular, which together give two's-complement wrap-around.
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

int64_t WrapAdd64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t WrapMul64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// t × 100 cut toward zero. Converting a double outside the target range (or NaN) to an integer is
// undefined behaviour, so the value is brought into range first.
int32_t PercentOf(double t) {
    const double scaled = t * 100.0;
    if (std::isnan(scaled)) return 0;
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

}  // namespace

float FlowGraphExtensions::AddFloat::Run() { return Result = a + b; }
int32_t FlowGraphExtensions::AddInt::Run() { return Result = WrapAdd(a, b); }
float FlowGraphExtensions::SubstractFloat::Run() { return Result = a - b; }
int32_t FlowGraphExtensions::SubstractInt::Run() { return Result = WrapSub(a, b); }
float FlowGraphExtensions::MultiplyFloat::Run() { return Result = a * b; }
int32_t FlowGraphExtensions::MultiplyInt::Run() { return Result = WrapMul(a, b); }
float FlowGraphExtensions::DivideFloat::Run() { return Result = a / b; }

int32_t FlowGraphExtensions::DivideInt::Run() {
    if (b == 0) return Result = 0;
    // The one quotient that does not fit: −INT32_MIN wraps back to INT32_MIN.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) return Result = a;
    return Result = a / b;  // C++ division truncates toward zero
}

bool FlowGraphExtensions::IsInRange::Run() { return Result = min <= val && val <= max; }

int64_t FlowGraphExtensions::LerpInt64::Evaluate() const {
    const int64_t c = PercentOf(t);
    const int64_t sum = WrapAdd64(WrapMul64(b, c), WrapMul64(100 - c, a));
    return sum / 100;
}

}  // namespace Vorn::Utility::FlowGraph
