// The trimming of a delivered chat log, on any delivery: what is kept is the start of the
// delivery, never longer than it, and never ends with a line break pair; and told truly that
// a start of the delivery holds no NUL, the trimming keeps exactly what it keeps untold.
#include "FuzzCheck.h"
#include "text/Codepage.h"
#include "chat/modDAPI.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray delivery(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    modDAPI::Reset();
    modDAPI::AllTextCallback(delivery);
    const QString &kept = modDAPI::link().ChatLogText;
    const QString whole = Codepage::toText(delivery);
    fuzzCheck(whole.startsWith(kept), "the kept log is the start of the delivery");
    fuzzCheck(!kept.endsWith(QStringLiteral("\r\n")), "no line break pair at the end");

    const qsizetype nul = delivery.indexOf('\0');
    const qsizetype nulFree = nul < 0 ? delivery.size() : nul;
    const QString untold = kept;
    for (const qsizetype told : {nulFree, nulFree / 2, qsizetype(size % (size_t(nulFree) + 1))}) {
        modDAPI::Reset();
        modDAPI::AllTextCallback(wadapi::LogDelivery(delivery, told));
        fuzzCheck(modDAPI::link().ChatLogText == untold, "a true word on the NUL changes nothing kept");
    }
    return 0;
}
