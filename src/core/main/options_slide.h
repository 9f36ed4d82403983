#pragma once
// How the options panel slides between shut and open: the step taken on each timer tick and
// where the slide stops.

namespace tessar {

class OptionsSlide {
public:
    static constexpr int kShutY = 232;
    static constexpr int kOpenY = 88;

    int y() const { return m_y; }
    // Pixels per tick; negative moves the panel up (open).
    int step() const { return m_step; }
    bool running() const { return m_running; }

    // "Additional options" clicked: (re)start the slide from where the panel is now.
    void click();
    // One timer tick; true when this tick ended the slide. A tick while stopped does nothing.
    bool tick();

private:
    // Below this y a click slides down, above it up; at it the step stays as it was.
    static constexpr int kTurnY = 150;
    // A downward slide ends once it reaches this y.
    static constexpr int kNearlyShutY = 222;

    int m_y = kShutY;
    int m_step = 0;
    int m_ticks = 0;
    bool m_running = false;
};

}  // namespace tessar
