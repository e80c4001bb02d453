// The settings of one playback of a graph: the pause after each element and the direction.
#ifndef TESSAL_GUI_PLAYER_CONFIGURATION_HPP
#define TESSAL_GUI_PLAYER_CONFIGURATION_HPP

#include <cstdint>

namespace tessal {
namespace gui {

/// A plain record, copied by value.
struct PlayerConfiguration
{
    /// Pause after each revealed or hidden element, in milliseconds; none when 0 or less.
    int64_t interval;
    /// True: hide all, then reveal in play order. False: show all, then hide in reverse order.
    bool forward;

    /// 250 ms, forward.
    PlayerConfiguration()
        : interval(250)
        , forward(true)
    {
    }
};

} // namespace gui
} // namespace tessal

#endif
