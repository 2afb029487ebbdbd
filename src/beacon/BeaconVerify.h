#pragma once

#include "record/JournalCheck.h"

#include <QList>

class BeaconClient;
class QTextStream;

// `--verify FILE --fetch-beacon`: each round a beacon draw was made by, fetched from the
// configured bases and compared with the record. The beacon's signature is still not checked
// here; what agrees is that the beacon published this randomness and signature for the round.
namespace BeaconVerify {

// Prints a line a round; false when the beacon gives a round other than the record's.
bool compareRounds(const QList<JournalCheck::BeaconRound> &rounds, BeaconClient &beacon, QTextStream &out);

} // namespace BeaconVerify
