#pragma once
// The objects of a world by tag, so that a look-up by tag visits only the objects that carry it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class SceneObject;

class TagIndex {
  public:
    // Objects join when created and on a change of tag, and leave on a change of tag,
    // on destruction and when freed.
    void add(SceneObject& object);
    void remove(SceneObject& object);
    // An object moved to another parent or scene, or a scene went live or was unloaded:
    // the order of the objects of every tag is checked again at the next look-up.
    void hierarchy_changed() { ++hierarchy_version_; }

    // Every object tagged `tag`, active or not, in the order a walk of the scenes meets them:
    // scene by scene (the persistent one first), parents before children, siblings in order.
    const std::vector<SceneObject*>& in_order(std::string_view tag) const;

  private:
    struct Group {
        std::vector<SceneObject*> members;  // nullptr where an object has left
        size_t holes = 0;
        uint64_t ordered_at = 0;  // hierarchy version of the last ordering; 0: objects joined since
    };

    static void close_holes(Group& group);
    static void set_slots(Group& group);

    // Ordering is done lazily by look-ups, which are const.
    mutable std::map<std::string, Group, std::less<>> groups_;
    uint64_t hierarchy_version_ = 1;
};

}  // namespace holdout
