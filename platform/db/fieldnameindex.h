#pragma once
// Field names to positions, found without regard to case and without
// allocating: the name asked for is folded character by character while it
// is hashed and compared.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <vector>

namespace quarv::db {

class FieldNameIndex {
public:
    void clear();
    // The first field of a name wins; later ones of the same name are ignored.
    void add(const QString& name, int position);
    // -1 when no field has that name.
    int find(QStringView name) const;
    int find(QLatin1StringView name) const;
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry {
        QString folded;  // upper case, character by character
        size_t hash;
        int position;
    };
    template <typename View>
    int lookup(View name) const;
    void rehash();

    std::vector<Entry> m_entries;
    std::vector<int> m_slots;  // open addressing: entry number or -1
};

}  // namespace quarv::db
