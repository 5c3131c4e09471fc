#pragma once

#include <cstdint>

namespace Vorn::Utility::FlowGraph {

// The arithmetic nodes the game adds to the flow-graph node library, in a shape the C++ flows can
// use directly.
//
// Flow nodes: set the inputs, then call Run() where the flow passes through the node. Run() returns
// the result and keeps it in `Result`, the node's output, which holds that value until the next
// Run() even when the inputs change meanwhile. The pure node (LerpInt64) has no flow: Evaluate()
// computes its output from the current inputs whenever it is read.
//
// The 32-bit integer nodes wrap around on overflow (two's complement), as the graphs' integer
// arithmetic always did; nothing here has undefined behaviour for any input.
class FlowGraphExtensions {
public:
    FlowGraphExtensions() = delete;

    struct AddFloat {
        float a = 0.0f;
        float b = 0.0f;
        float Result = 0.0f;
        float Run();
    };

    struct AddInt {
        int32_t a = 0;
        int32_t b = 0;
        int32_t Result = 0;
        int32_t Run();
    };

    struct SubstractFloat {
        float a = 0.0f;
        float b = 0.0f;
        float Result = 0.0f;
        float Run();
    };

    struct SubstractInt {
        int32_t a = 0;
        int32_t b = 0;
        int32_t Result = 0;
        int32_t Run();
    };

    struct MultiplyFloat {
        float a = 0.0f;
        float b = 0.0f;
        float Result = 0.0f;
        float Run();
    };

    struct MultiplyInt {
        int32_t a = 0;
        int32_t b = 0;
        int32_t Result = 0;
        int32_t Run();
    };

    // a / b by floating-point rules (b = 0 gives an infinity or NaN).
    struct DivideFloat {
        float a = 0.0f;
        float b = 0.0f;
        float Result = 0.0f;
        float Run();
    };

    // a / b truncated toward zero; 0 when b is 0. INT32_MIN / −1 wraps to INT32_MIN like the other
    // integer nodes.
    struct DivideInt {
        int32_t a = 0;
        int32_t b = 0;
        int32_t Result = 0;
        int32_t Run();
    };

    // min ≤ val ≤ max.
    struct IsInRange {
        int32_t val = 0;
        int32_t min = 0;
        int32_t max = 0;
        bool Result = false;
        bool Run();
    };

    // Interpolates between two amounts in steps of one percent: c = t × 100 cut toward zero, then
    // (b × c + (100 − c) × a) / 100 in 64-bit integers, cut toward zero. t outside [0, 1]
    // extrapolates. A NaN t counts as 0; c saturates at the 32-bit range, and the 64-bit products
    // wrap around rather than overflow.
    struct LerpInt64 {
        int64_t a = 0;
        int64_t b = 0;
        double t = 0.0;
        int64_t Evaluate() const;
    };
};

}  // namespace Vorn::Utility::FlowGraph
