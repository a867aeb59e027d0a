/*
 * Carries a hit zone from its first parent through registration, queued contacts and delivery to
 * its end. The first add picks the owner, arrival on the stage hands the zone to the engine, and
 * init2 joins it and starts its movement. getTouched chains contacts in the manager's pool;
 * dispatchTouchEvents later takes that chain whole and sends one shared event for each contact
 * that still touches. Handlers may end the zone in the middle of this, so destroy, removal and
 * delivery hold a reference to it while they run.
 */
#include "game/collisionEngine/colClips/CollisionClip.h"

#include <algorithm>
#include <cassert>
#include <iostream>

#include "game/collisionEngine/CollisionsManager.h"
#include "game/collisionEngine/colClips/AttackCol.h"
#include "game/collisionEngine/colClips/EnemAttackCol.h"
#include "game/collisionEngine/colClips/EnemWeakCol.h"
#include "game/collisionEngine/colClips/WeakCol.h"
#include "game/collisionEngine/events/ColClipAddEvent.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

namespace {
constexpr const char* DESTROYED = "destroyed";
constexpr const char* DEACTIVATED = "deactivated";
constexpr const char* ACTIVATED = "activated";
}  // namespace

int CollisionClip::nextId_ = 0;
// Arrivals count from 1, since onStageEntered increments first; 0 is left for a zone that has not
// arrived.
std::uint64_t CollisionClip::nextArrival_ = 0;

void CollisionClip::registerClasses() {
    vh::ClassFactory::registerClass("AttackCol", [] { return vh::make<AttackCol>(); });
    vh::ClassFactory::registerClass("EnemAttackCol", [] { return vh::make<EnemAttackCol>(); });
    vh::ClassFactory::registerClass("EnemWeakCol", [] { return vh::make<EnemWeakCol>(); });
    vh::ClassFactory::registerClass("WeakCol", [] { return vh::make<WeakCol>(); });
}

CollisionClip::CollisionClip() : id(nextId_++) {
    (void)lifeline();
    addEventListener(vh::DisplayEvents::ADDED, this, &CollisionClip::onAdded);
    addEventListener(vh::DisplayEvents::ON_STAGE, this, &CollisionClip::onStageEntered);
    vh::TimelineClip::setVisible(false);
}

CollisionClip::CollisionClip(const char* channel, const char* listen, bool announces) : CollisionClip() {
    channelDispatch = channel;
    if (listen) channelsListen = {listen};
    material = false;
    mayMove = true;
    canColParent = false;
    announces_ = announces;
}

CollisionClip::~CollisionClip() {
    // A zone may hold a slot while manager_ is null; it must still leave, or the engine would keep
    // a pointer to freed memory.
    if (manager_) manager_->leave(*this);
    else if (slot_ != 0xffffffffu) CollisionsManager::instance().leave(*this);
    if (auto owner = mediator_.lock()) owner->removeListenersOf(this);
}

vh::Ref<vh::DisplayObject> CollisionClip::mediator() const { return mediator_.lock(); }

void CollisionClip::setMediator(const vh::Ref<vh::DisplayObject>& owner) {
    if (auto old = mediator_.lock()) {
        old->removeEventListener(DESTROYED, this, &CollisionClip::onOwnerDestroyed);
        old->removeEventListener(DEACTIVATED, this, &CollisionClip::onOwnerDeactivated);
        old->removeEventListener(ACTIVATED, this, &CollisionClip::onOwnerActivated);
    }
    mediator_ = owner;
    // Set even for a null owner, so that a later add or stage arrival does not replace an explicit
    // choice with the parent.
    mediatorSet_ = true;
    ownerDeaf_ = false;
    if (!owner) return;
    owner->addEventListener(DESTROYED, this, &CollisionClip::onOwnerDestroyed);
    owner->addEventListener(DEACTIVATED, this, &CollisionClip::onOwnerDeactivated);
    owner->addEventListener(ACTIVATED, this, &CollisionClip::onOwnerActivated);
}

void CollisionClip::onAdded(vh::Event& e) {
    if (e.target() != this) return;
    // Heard once: moving the zone to another container later does not change its owner.
    removeEventListener(vh::DisplayEvents::ADDED, this, &CollisionClip::onAdded);
    if (!mediatorSet_ && !ended_ && parent()) setMediator(parent()->self());
}

void CollisionClip::onStageEntered(vh::Event& e) {
    if (e.target() != this) return;
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &CollisionClip::onStageEntered);
    if (ended_ || arrived_) return;
    arrived_ = true;
    if (!mediatorSet_ && parent()) setMediator(parent()->self());
    arrival_ = ++nextArrival_;
    CollisionsManager::instance().arrive(*this);
}

void CollisionClip::init2() {
    if (!manager_ || registered_ || ended_) return;
    if (!parent()) {
        std::cerr << "CollisionClip: zone " << id << " has no owner and does not register\n";
        return;
    }
    // Joining comes before setMoving, which only clears moving_ while the zone is unregistered.
    manager_->join(*this);
    if (!touchEvent_) {
        touchEvent_ = std::make_unique<TouchEvent>(TouchEvent::MY_TYPE + channelDispatch);
        touchType_ = touchEvent_->typeId();
    }
    if (!channelsListen.empty()) {
        manager_->startListening(*this);
        listens = true;
    }
    manager_->registerCollisionClip(*this);
    // An owner deactivated before registration left supposedActive_ false, so the zone stays still
    // until "activated" arrives.
    if (supposedActive_) setMoving(true);
    if (!announces_) return;
    if (auto owner = mediator_.lock()) {
        ColClipAddEvent e(ColClipAddEvent::ATTACK_CLIP, this);
        owner->dispatchEvent(e);
    }
}

void CollisionClip::registerToZone(CollisionCell& cell) {
    myZone.push_back(&cell);
    // Without a valid channel index the zone records the cell but no list.
    if (dispatchIndex_ < 0 || dispatchIndex_ >= static_cast<int>(cell.channels.size())) return;
    myChan.push_back(&cell.channels[dispatchIndex_]);
}

void CollisionClip::setMoving(bool value) {
    if (!manager_ || !registered_) {
        moving_ = false;
        return;
    }
    // The manager is told only when the state flips, so repeating a value does not start or stop
    // the zone twice.
    if (value && !moving_) manager_->startMoving(*this);
    if (!value && moving_) manager_->stopMoving(*this);
    moving_ = value;
}

void CollisionClip::getTouched(CollisionClip* other) {
    if (!other || !manager_) return;
    // The new entry links to the old head, so contacts queued as A, B, C are delivered as C, B, A.
    // The first entry queued is also the tail.
    const std::int32_t entry = manager_->queueContact(other, queueHead_);
    if (queueHead_ < 0) queueTail_ = entry;
    queueHead_ = entry;
    ++queued_;
    manager_->notePending(*this);
}

void CollisionClip::checkCollisions() {
    if (!manager_ || !registered_) return;
    manager_->checkIfMoved(*this);
    manager_->checkHitsInterpolation(*this);
}

void CollisionClip::onOwnerDestroyed(vh::Event&) { destroy(); }

void CollisionClip::onOwnerDeactivated(vh::Event&) {
    supposedActive_ = false;
    setMoving(false);
}

void CollisionClip::onOwnerActivated(vh::Event&) {
    supposedActive_ = true;
    setMoving(true);
}

void CollisionClip::destroy() {
    // Removal may drop the last other reference to the zone; this one holds it until the method
    // returns.
    auto keep = self();
    ended_ = true;
    if (auto owner = mediator_.lock()) owner->removeEventListener(DESTROYED, this, &CollisionClip::onOwnerDestroyed);
    // During the walk of a pass the zone stays filed; it is removed at the end of the walk.
    if (manager_ && manager_->checking) manager_->deferRemoval(*this);
    else removal();
    // Runs at once even when removal is deferred: with no owner left, contacts still queued are
    // dropped undelivered.
    setMediator(nullptr);
}

void CollisionClip::removal() {
    auto keep = self();
    if (manager_) manager_->leave(*this);
    if (auto* p = parent()) p->removeChild(this);
    moving_ = false;
    manager_ = nullptr;
    myZone.clear();
    myChan.clear();
    listens = false;
    setMediator(nullptr);
}

vh::Ref<vh::DisplayObject> CollisionClip::hearingOwner() {
    const std::uint64_t added = vh::EventDispatcher::listenersAdded(touchType_);
    // Only a "no" is kept: if nobody listened when the count stood at 7, the answer stays null
    // until the count changes. A "yes" is checked again on the next call, since the listener may
    // have gone.
    if (ownerDeaf_ && deafAt_ == added) return nullptr;
    // The owner's dispatch is DisplayObject's (the event does not bubble): it calls the
    // owner's live listeners of the type and nothing else, so an owner without one hears
    // nothing from a delivery.
    auto owner = mediator_.lock();
    ownerDeaf_ = !owner || !touchEvent_ || !owner->hasListenersOf(touchType_);
    deafAt_ = added;
    if (ownerDeaf_) owner.reset();
    return owner;
}

void CollisionClip::dispatchTouchEvents() {
    if (queueHead_ < 0 || !manager_) return;
    // The queue is taken whole: contacts queued by the handlers wait for the next pass.
    CollisionsManager& m = *manager_;
    const std::int32_t head = queueHead_, tail = queueTail_;
    queueHead_ = queueTail_ = -1;
    queued_ = 0;
    auto owner = hearingOwner();
    // Nobody would hear the contacts: they are dropped unread (no zone or box is looked at).
    if (!owner) {
        m.releaseContacts(head, tail);
        return;
    }
    // A handler may drop the last other reference to this zone.
    auto keep = self();
    for (std::int32_t i = head; i >= 0;) {
        // A copy: handlers may queue contacts, which can move the pool.
        const CollisionsManager::QueuedContact c = m.contactPool_[i];
        // Advanced before the touching test, so that its continue moves on to the next entry.
        i = c.next;
        // From the engine's arrays: the other zone is not read unless it is delivered.
        const bool touching = slot_ != 0xffffffffu ? m.stillTouching(slot_, c)
                                                   : m.stillFiled(c) && c.other->inEngine() && overlaps(*c.other);
        if (!touching) continue;
        // One event object serves all contacts, so a handler that keeps it would see the clips
        // change with the next delivery.
        touchEvent_->touchClip = c.other;
        touchEvent_->touchedClip = this;
        owner->dispatchEvent(*touchEvent_);
        // A handler that ended this zone (or its owner) ends the delivery.
        if (!inEngine()) break;
    }
    // The whole chain goes back to the pool, even after an early break. It goes through m because
    // a handler that ended the zone may have set manager_ to null.
    m.releaseContacts(head, tail);
}

const vh::Rectangle& CollisionClip::stageBox() {
    if (slot_ != 0xffffffffu) return CollisionsManager::instance().currentBox(slot_);
    // A zone without a slot is measured on each call into one member, so a reference returned
    // earlier sees the new box.
    looseBox_ = getBounds(nullptr);
    return looseBox_;
}

}  // namespace varnholt
