#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace vh {

// A display object with children, drawn bottom (index 0) to top.
//
// Adding a child that has another parent removes it from there first (with its "removed"
// events). Indices out of range are reported on stderr and ignored (null results), never
// crash. All operations may be called from listeners, including listeners of the tree
// events of the same operation; the frame hooks iterate over a snapshot of the children.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Returns the child (null when it was null or is this object or one of its ancestors).
    Ref<DisplayObject> addChild(Ref<DisplayObject> child);
    // index 0..numChildren(); a child already here moves to index (as setChildIndex).
    Ref<DisplayObject> addChildAt(Ref<DisplayObject> child, int index);
    // Returns the removed child, null when it is not a child of this container.
    Ref<DisplayObject> removeChild(const DisplayObject* child);
    Ref<DisplayObject> removeChildAt(int index);
    // Removes children beginIndex..endIndex (inclusive; endIndex < 0 means the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1);

    int numChildren() const { return static_cast<int>(children_.size()); }
    Ref<DisplayObject> getChildAt(int index) const;
    // The first child of that name, bottom first; null when there is none.
    Ref<DisplayObject> getChildByName(const std::string& name) const;
    // getChildByName cast to T; null when missing or of another class.
    template <class T>
    Ref<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this object itself and for any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<Ref<DisplayObject>>& children() const { return children_; }

    bool pointerChildren() const { return pointerChildren_; }
    void setPointerChildren(bool v) { pointerChildren_ = v; }

    // Recurse over a snapshot of the children; a child removed meanwhile is skipped. No
    // allocation once the shared snapshot buffer is warm.
    void advanceTimelines() override;
    void runFrameScripts() override;

    const std::vector<Ref<DisplayObject>>* childList() const override { return &children_; }

protected:
    // Calls fn(child) for each child of a snapshot, bottom first, skipping children that
    // left this container meanwhile. fn may change the tree. Allocates nothing once warm.
    void forEachChildSnapshot(void (*fn)(DisplayObject&));

private:
    static void collectSubtree(const Ref<DisplayObject>& obj, std::vector<Ref<DisplayObject>>& out);
    bool attach(const Ref<DisplayObject>& child, int index);
    Ref<DisplayObject> detachAt(int index);

    std::vector<Ref<DisplayObject>> children_;
    bool pointerChildren_ = true;
};

}  // namespace vh
