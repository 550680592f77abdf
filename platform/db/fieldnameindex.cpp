/*
 * Maps field names to positions with a hash table of open addressing. Entries keep the folded name
 * and its hash in order of arrival, while the slots hold entry numbers. Adding and finding fold
 * characters in the same way, so names differing in case share a hash. At least half of the slots
 * stay free, which is what ends a search for an unknown name.
 */
#include "platform/db/fieldnameindex.h"

namespace quarv::db {
namespace {

// Upper case of one character: ASCII directly, the rest through the Unicode
// tables (one character in, one out, no allocation).
inline char16_t fold(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    return QChar::toUpper(c);
}

inline char16_t unit(QChar c) { return c.unicode(); }
// Goes through unsigned char so that Latin-1 characters above 127 do not turn negative and widen
// to a wrong code.
inline char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }

template <typename View>
size_t hashOf(View name) {
    size_t h = 1469598103934665603ull;  // FNV-1a
    for (auto c : name) {
        h ^= fold(unit(c));
        h *= 1099511628211ull;
    }
    return h;
}

template <typename View>
bool sameName(const QString& folded, View name) {
    if (folded.size() != name.size())
        return false;
    const QChar* f = folded.constData();
    qsizetype i = 0;
    for (auto c : name)
        if (f[i++].unicode() != fold(unit(c)))
            return false;
    return true;
}

}  // namespace

void FieldNameIndex::clear() {
    m_entries.clear();
    m_slots.clear();
}

void FieldNameIndex::add(const QString& name, int position) {
    if (find(QStringView(name)) >= 0)
        return;
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[i] = QChar(fold(name[i].unicode()));
    m_entries.push_back({std::move(folded), hashOf(QStringView(name)), position});
    // Growth starts when more than half of the slots would be used: 16 slots serve eight entries,
    // the ninth makes 32.
    if (m_entries.size() * 2 > m_slots.size())
        rehash();
    else {
        const size_t mask = m_slots.size() - 1;
        // The slot count is a power of two, so the mask replaces a modulo.
        size_t s = m_entries.back().hash & mask;
        while (m_slots[s] >= 0)
            s = (s + 1) & mask;
        m_slots[s] = int(m_entries.size()) - 1;
    }
}

void FieldNameIndex::rehash() {
    size_t n = 16;
    while (n < m_entries.size() * 2)
        n *= 2;
    // Old slot numbers depend on the old size, so all are set again from the stored hashes.
    m_slots.assign(n, -1);
    const size_t mask = n - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        size_t s = m_entries[e].hash & mask;
        while (m_slots[s] >= 0)
            s = (s + 1) & mask;
        m_slots[s] = int(e);
    }
}

template <typename View>
int FieldNameIndex::lookup(View name) const {
    if (m_slots.empty())
        return -1;
    const size_t h = hashOf(name);
    const size_t mask = m_slots.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
        const int e = m_slots[s];
        // Entries are not removed one by one, so a free slot proves that the name is absent.
        if (e < 0)
            return -1;
        const Entry& entry = m_entries[size_t(e)];
        if (entry.hash == h && sameName(entry.folded, name))
            return entry.position;
    }
}

int FieldNameIndex::find(QStringView name) const { return lookup(name); }
int FieldNameIndex::find(QLatin1StringView name) const { return lookup(name); }

}  // namespace quarv::db
