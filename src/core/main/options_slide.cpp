#include "core/main/options_slide.h"

namespace tessar {

void OptionsSlide::click() {
    if (m_y > kTurnY) m_step = -12;
    if (m_y < kTurnY) m_step = 1;
    m_ticks = 0;
    m_running = true;
}

bool OptionsSlide::tick() {
    if (!m_running) return false;
    ++m_ticks;
    m_y += m_step;
    // Every second tick the upward slide slows and the downward one speeds up.
    if (m_ticks % 2 == 0) {
        if (m_step < -1)
            m_step += 1;
        else if (m_step > 0)
            m_step += 2;
    }
    if (m_y >= kNearlyShutY && m_step > 0) {
        m_y = kShutY;
        m_running = false;
        return true;
    }
    if (m_y <= kOpenY && m_step < 0) {
        m_y = kOpenY;
        m_running = false;
        return true;
    }
    return false;
}

}  // namespace tessar
