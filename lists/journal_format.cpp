#include "lists/journal_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "text/file_io.h"

namespace pigmix {

namespace {

// Slicing by eight: the checksum of a large snapshot or list file costs little next to the
// writing or reading of it.
struct CrcTables {
    // t[0] is the usual byte-wise table; t[s][i] is the effect of byte i followed by s zero bytes.
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    CrcTables() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i)
            for (std::size_t s = 1; s < 8; ++s)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const CrcTables& crcTables() {
    // Built once, on first use; the language makes this initialisation safe between threads.
    static const CrcTables tables;
    return tables;
}

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::uint32_t readJournalU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    const auto& t = crcTables().t;
    // Undoes the inversion of an earlier result, so crc32(b, crc32(a)) equals the CRC of a
    // followed by b. fileRefOf() relies on this to go block by block.
    crc = ~crc;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        // Put together byte by byte, so the result does not depend on the machine's byte order or
        // on alignment.
        const std::uint32_t lo = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                        std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        // The first byte has seven more after it in this group and so uses t[7]; the last uses
        // t[0].
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string journalHeader(std::uint32_t version) {
    std::string out(kJournalMagic);
    putU32(out, version);
    putU32(out, crc32(out));
    return out;
}

bool readJournalHeader(std::string_view journal, std::uint32_t& version) {
    if (journal.size() < kJournalHeaderSize ||
        journal.substr(0, kJournalMagic.size()) != kJournalMagic)
        return false;
    const std::size_t crcAt = kJournalMagic.size() + 4;
    if (crc32(journal.substr(0, crcAt)) != readJournalU32(journal.data() + crcAt)) return false;
    version = readJournalU32(journal.data() + kJournalMagic.size());
    return true;
}

FileRef fileRefOf(const std::filesystem::path& path, std::uint64_t count) {
    FileRef ref;
    ref.path = path;
    ref.count = count;
    if (path.empty() || isMissingFile(path)) return ref;
    // A block at a time: a list file of any size is checked in a fixed amount of memory.
    // Only a plain file, opened without waiting: a FIFO or a device named here would never end.
    const int fd = openPlainFile(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        throwCannotOpen(path);
    }
    std::string block(std::size_t{1} << 20, '\0');
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throwCannotOpen(path);
        }
        if (got == 0) break;
        crc = crc32(std::string_view(block.data(), static_cast<std::size_t>(got)), crc);
        size += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    ref.exists = true;
    ref.size = size;
    ref.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    ref.crc = crc;
    return ref;
}

bool readJournalRecordHead(std::string_view bytes, JournalRecordHead& head) {
    const std::size_t n = bytes.size();
    if (n < 2 || static_cast<unsigned char>(bytes[0]) != kJournalSync) return false;
    std::size_t pos = 2;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (pos >= n || shift > 63) return false;
        const auto b = static_cast<unsigned char>(bytes[pos++]);
        length |= std::uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) break;
    }
    head.kind = static_cast<std::uint8_t>(bytes[1]);
    head.size = pos;
    head.length = length;
    return true;
}

bool isJournalKind(std::uint8_t kind, std::uint32_t version) {
    switch (static_cast<JournalKind>(kind)) {
        case JournalKind::TempBase:
        case JournalKind::TempAppend:
        case JournalKind::TempRegister:
        case JournalKind::TempBatch:
        case JournalKind::TempAmend:
        case JournalKind::TempErase:
        case JournalKind::TempClear:
        case JournalKind::TempState:
        case JournalKind::TempSnapshot:
        case JournalKind::FavBase:
        case JournalKind::FavRegister:
        case JournalKind::FavAmend:
        case JournalKind::FavRename:
        case JournalKind::FavDelete:
        case JournalKind::FavMove:
        case JournalKind::FavState:
        case JournalKind::FavSnapshot:
            return true;
        case JournalKind::TempInsert:
        case JournalKind::FavInsert:
            return version >= 2;
        case JournalKind::TempUnclear:
        case JournalKind::TempSetAside:
            return version >= 3;
    }
    return false;
}

}  // namespace pigmix
