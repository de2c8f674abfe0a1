#include "script/StopSignals.h"

#include "system/System.h"

#include <csignal>

namespace tolvane {

namespace {

volatile std::sig_atomic_t asked = 0;
volatile std::sig_atomic_t waiting = 0;

extern "C" void on_stop_signal(int signal)
{
    if (waiting)
        end_by_signal(signal);
    asked = signal;
}

} // namespace

void catch_stop_signals() { on_stop_signals(on_stop_signal); }

int stop_signal() { return asked; }

void end_by_signal(int signal) { end_by_signal_now(signal); }

WaitingForScript::WaitingForScript()
{
    waiting = 1;
    if (int const signal = asked)
        end_by_signal(signal);
}

WaitingForScript::~WaitingForScript() { waiting = 0; }

} // namespace tolvane
