// The list-file reader on any bytes: it never fails, and what it reads is written and read
// back unchanged, so loading a file and saving it again never changes the lists.
#include "FuzzCheck.h"
#include "text/ListFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ListFile::Lists lists = ListFile::decode(bytes);
    const bool listFile = ListFile::holdsLists(bytes);
    bool anyName = false;
    for (const ListFile::List list : ListFile::kAllLists)
        anyName = anyName || !lists[list].isEmpty();
    fuzzCheck(!anyName || listFile, "a file the reader takes names from counts as a list file");
    fuzzCheck(ListFile::decode(ListFile::encode(lists)) == lists, "names read come back whole when written again");
    return 0;
}
