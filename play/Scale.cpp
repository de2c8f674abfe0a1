#include "play/Scale.h"

#include "stage/FloatText.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

std::optional<double> number_of(std::string_view text)
{
    double value = 0;
    auto const [end, error] = float_chars::parse(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> scale_of(std::string_view text)
{
    auto const value = number_of(text);
    if (!value || !(*value >= smallest_scale) || !(*value <= largest_scale))
        return std::nullopt;
    return value;
}

double fitted_scale(double chosen, double fitting)
{
    double const kept = std::clamp(chosen, smallest_scale, largest_scale);
    if (!(fitting < kept))
        return kept;
    // The small margin keeps a step that the division lands a hair below, as 0.15 / 0.05.
    double const steps = std::floor(fitting / scale_step + 1e-9);
    return std::clamp(steps * scale_step, smallest_scale, kept);
}

} // namespace tolvane
