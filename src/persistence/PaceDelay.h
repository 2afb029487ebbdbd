#pragma once

struct BrimlowControls;

// The pause between the lines of list announcements, Say All and macros. Its length is the
// checked Delay entry, read at every call, so a change during an announcement counts from
// its next pause on.
double PaceDelaySeconds(const BrimlowControls &ui);
void PaceDelay(const BrimlowControls &ui);
