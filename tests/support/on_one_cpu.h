#pragma once
// Keeps this process, and so what it starts, on the first CPU it may use while it lives, as
// `taskset -c 0` starts a program.

#include <sched.h>

#include <stdexcept>

namespace tessar::test {

class OnOneCpu {
public:
    OnOneCpu() {
        if (::sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0)
            throw std::runtime_error("cannot read the CPU affinity");
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        if (::sched_setaffinity(0, sizeof one, &one) != 0)
            throw std::runtime_error("cannot set the CPU affinity");
    }
    ~OnOneCpu() { ::sched_setaffinity(0, sizeof m_allowed, &m_allowed); }
    OnOneCpu(const OnOneCpu&) = delete;
    OnOneCpu& operator=(const OnOneCpu&) = delete;

private:
    cpu_set_t m_allowed;
};

}  // namespace tessar::test
