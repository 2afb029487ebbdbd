#pragma once

// How long a test waits for something that is to come before it calls it missing: many times
// what an idle machine needs, so that a machine busy with other work (a load of one process per
// core) passes too. Every wait ends as soon as what it waits for is there, so the limit costs
// time only in a run that fails.
inline constexpr int kPatientMs = 60000;
