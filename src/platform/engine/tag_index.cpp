/*
 * Keeps a list of objects per tag and puts it in walk order only when in_order() asks. Each
 * object's tag_slot_ gives its place, so remove() needs no search of the list.
 */
#include "platform/engine/tag_index.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace holdout {

void TagIndex::add(SceneObject& object) {
    if (object.tag_slot_ >= 0) return;
    auto it = groups_.find(object.tag());
    if (it == groups_.end()) it = groups_.emplace(object.tag(), Group{}).first;
    Group& group = it->second;
    object.tag_slot_ = static_cast<int>(group.members.size());
    group.members.push_back(&object);
    // hierarchy_version_ starts at 1, so 0 forces an order check at the next look-up.
    group.ordered_at = 0;
}

void TagIndex::remove(SceneObject& object) {
    if (object.tag_slot_ < 0) return;
    auto it = groups_.find(object.tag());
    if (it != groups_.end()) {
        Group& group = it->second;
        // With 17 holes, a list of 33 is compacted (17 > 16) but one of 40 is not (17 > 20).
        group.members[object.tag_slot_] = nullptr;
        // Leaving keeps the order of the others; the holes are closed in one pass later.
        if (++group.holes > 16 && group.holes > group.members.size() / 2) close_holes(group);
    }
    object.tag_slot_ = -1;
}

const std::vector<SceneObject*>& TagIndex::in_order(std::string_view tag) const {
    static const std::vector<SceneObject*> none;
    auto it = groups_.find(tag);
    if (it == groups_.end()) return none;
    Group& group = it->second;
    // Must precede the sort, which dereferences every entry.
    if (group.holes > 0) close_holes(group);
    if (group.ordered_at != hierarchy_version_) {
        auto precedes = [](const SceneObject* a, const SceneObject* b) { return a->precedes(*b); };
        // Checking is cheaper than sorting, and an object that joins often comes last in the walk.
        if (!std::is_sorted(group.members.begin(), group.members.end(), precedes)) {
            std::sort(group.members.begin(), group.members.end(), precedes);
            set_slots(group);
        }
        group.ordered_at = hierarchy_version_;
    }
    // This is the group's own list: a later add() or remove() for the tag changes it under the
    // caller.
    return group.members;
}

void TagIndex::close_holes(Group& group) {
    std::erase(group.members, nullptr);
    group.holes = 0;
    // Entries have moved down, and a stale slot would make remove() clear another object.
    set_slots(group);
}

void TagIndex::set_slots(Group& group) {
    for (size_t i = 0; i < group.members.size(); ++i) group.members[i]->tag_slot_ = static_cast<int>(i);
}

}  // namespace holdout
