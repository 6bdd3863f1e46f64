/*
 * Forwards each call to a wrapped settings or private-file store and then calls a persist
 * callback. Every settings change ends in changed(), which stays quiet while the transaction depth
 * is above zero. File changes persist only when the inner store reports that it did them.
 */
#include "platform/settings/persisting_store.h"

#include <utility>

namespace semailles::platform {

PersistingSettingsStore::PersistingSettingsStore(std::unique_ptr<SettingsStore> inner, Persist persist)
    : inner_(std::move(inner)), persist_(std::move(persist)) {}

void PersistingSettingsStore::changed() {
    if (depth_ == 0) persist_();
}

void PersistingSettingsStore::setInt(std::string_view key, std::int32_t value) {
    inner_->setInt(key, value);
    changed();
}

void PersistingSettingsStore::setFloat(std::string_view key, float value) {
    inner_->setFloat(key, value);
    changed();
}

void PersistingSettingsStore::setString(std::string_view key, std::string_view value) {
    inner_->setString(key, value);
    changed();
}

void PersistingSettingsStore::deleteKey(std::string_view key) {
    inner_->deleteKey(key);
    changed();
}

void PersistingSettingsStore::deleteAll() {
    inner_->deleteAll();
    changed();
}

void PersistingSettingsStore::flush() {
    inner_->flush();
    changed();
}

// The level is entered before the inner call, so setters called by fn on this store see a depth
// above zero. With one transaction nested in another the depth goes 0, 1, 2, 1, 0, and persist_
// runs once, on the return to 0.
void PersistingSettingsStore::transaction(const std::function<void()>& fn) {
    struct Level {
        PersistingSettingsStore& store;
        explicit Level(PersistingSettingsStore& s) : store(s) { ++store.depth_; }
        // Also on a throw: what an enclosing store kept before it must reach the copy.
        ~Level() {
            --store.depth_;
            // Must follow the decrement: at depth 1 changed() would skip the outermost persist.
            store.changed();
        }
    } level(*this);
    inner_->transaction(fn);
}

PersistingPrivateFiles::PersistingPrivateFiles(std::unique_ptr<PrivateFiles> inner, Persist persist)
    : inner_(std::move(inner)), persist_(std::move(persist)) {}

bool PersistingPrivateFiles::write(std::string_view name, std::string_view content) {
    const bool written = inner_->write(name, content);
    if (written) persist_();
    return written;
}

bool PersistingPrivateFiles::remove(std::string_view name) {
    const bool removed = inner_->remove(name);
    if (removed) persist_();
    return removed;
}

} // namespace semailles::platform
