// Any names on any lists, written and read back, come back whole and on their own lists:
// a name never rewrites another entry. The input is cut into names at NUL bytes; the first
// byte of each piece chooses its list.
#include "FuzzCheck.h"
#include "text/Codepage.h"
#include "text/ListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ListFile::Lists lists;
    for (const QByteArray &piece : bytes.split('\0')) {
        if (piece.isEmpty())
            continue;
        const auto list = ListFile::kAllLists[static_cast<unsigned char>(piece.front()) % ListFile::kAllLists.size()];
        // Names are what the room and the files carry: Windows-1252 text.
        lists[list] << Codepage::toText(piece.mid(1));
    }
    const QByteArray file = ListFile::encode(lists);
    fuzzCheck(ListFile::decode(file) == lists, "every name comes back whole, on its own list");
    fuzzCheck(ListFile::holdsLists(file), "a written file is a list file");
    return 0;
}
