#include "ui/ReconnectWatchdog.h"

ReconnectWatchdog::Window ReconnectWatchdog::windowFor(float t) {
    if (t > 1.f && t < 5.f) return Window::Slow;
    if (t > 15.f && t < 20.f) return Window::NetworkIcon;
    if (t >= 20.f && t <= kReconnectAfter) return Window::Toast;
    if (t > kReconnectAfter) return Window::Reconnect;
    return Window::None;
}
