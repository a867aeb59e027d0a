#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/connectivity/BonusSpawnVO.h"
#include "platform/core/PropertyHost.h"
#include "platform/store/StoreValue.h"

namespace varnholt {

// Base of the stored records. A record names its stored fields once, in order, in
// describeFields; load, save, reset and the numeric property access all follow from that
// table. The values the fields hold when the record has just been made are its reset values
// (a new player's values).
//
// Loading is forgiving: an entry of another name is ignored, a field without an entry keeps
// its value, and an entry of the wrong type (a text where a number belongs, a list of
// malformed timers) keeps the field's value and says so on stderr, while the rest of the
// record still loads.
//
// The most derived constructor calls bindFields() once its fields hold their initial values.
// Records are not copyable: the table points into the record.
class SaveGameBasic : public vh::PropertyHost {
public:
    // The key of the record in the store; the one public field that is not stored.
    std::string myAccessKey = "userData";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    ~SaveGameBasic() override;
    SaveGameBasic(const SaveGameBasic&) = delete;
    SaveGameBasic& operator=(const SaveGameBasic&) = delete;

    // Writes every stored field under myAccessKey and flushes at once; false when the write
    // failed (the store kept its old file), which the game does not act on.
    bool save() const;
    // Reads the record from the store: true when something was stored; otherwise the record
    // is initialised (reset and saved) and the result is false. A stored value that is not
    // an object is first kept under "<myAccessKey>.corrupt" ("-2", "-3"... when taken), said
    // on stderr, and then initialised over.
    bool load();
    // Resets every stored field and saves.
    virtual void initialize();
    // As load, from the given value instead of the store (a value that is not a map counts
    // as nothing stored).
    bool assignLoaded(const vh::StoreValue& value);
    // Copies this record's values into `other` (of the same class), field by field, leaving
    // out values that are null or unset.
    void transmitInformations(SaveGameBasic& other) const;

    // The stored fields as one map, in table order.
    vh::StoreValue toStoreValue() const;
    std::vector<std::string> storedFieldNames() const;

    // Numeric stored fields by name (integers, reals, booleans as 0 or 1), for the property
    // watcher and tweens. Linear in the number of fields.
    bool readProperty(std::string_view name, double& value) const override;
    bool writeProperty(std::string_view name, double value) override;

    // How one field type is written to and read from the store (internal to the table).
    struct Codec;

protected:
    SaveGameBasic();

    // Collects the stored fields of a record. add() accepts int, double, bool, std::string,
    // std::optional<std::string> (null when empty) and std::vector<BonusSpawnVO>.
    class FieldTable {
    public:
        void add(std::string_view name, int& field);
        void add(std::string_view name, double& field);
        void add(std::string_view name, bool& field);
        void add(std::string_view name, std::string& field);
        void add(std::string_view name, std::optional<std::string>& field);
        void add(std::string_view name, std::vector<BonusSpawnVO>& field);

    private:
        friend class SaveGameBasic;
        explicit FieldTable(SaveGameBasic& record) : record_(record) {}
        SaveGameBasic& record_;
    };

    // Lists the stored fields, base fields first.
    virtual void describeFields(FieldTable& table) = 0;
    // Builds the field table and takes the reset values from the fields' current values.
    void bindFields();

private:
    struct Field {
        std::string name;
        void* target;
        const Codec* codec;
    };
    const Field* field(std::string_view name) const;
    void resetFields();

    std::vector<Field> fields_;
    vh::StoreValue resetValues_;
};

}  // namespace varnholt
