#pragma once

#include <functional>

class ChatFixture;

// Runs `action` once, inside the nth pause (counted from 1), as a host clicking while the
// console waits. Every pause is still noted in the fixture's transcript. Replaces the
// fixture's own note of the pauses until the fixture ends.
void duringPause(ChatFixture &fixture, int nth, std::function<void()> action);
// The same, counting only the pauses of the given length.
void duringPause(ChatFixture &fixture, double seconds, int nth, std::function<void()> action);
