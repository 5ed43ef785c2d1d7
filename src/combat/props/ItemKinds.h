/*
 * Declares one final class per plain prop, differing in ItemType, pool key and movable or fixed
 * base. The constructor sets the type so that a template can be asked for it before any reset, and
 * SetStartParameters sets it again after the base has cleared it. PoolType gives the pool the
 * exact class to look for, which is how ItemModule turns a drawn template into a pooled prop of
 * the same kind.
 */
#pragma once
// The plain prop kinds: nothing of their own beyond their ItemType. The movable ones are knocked
// about by hits and explosions; the letter box stands fast. Dumpsters are also cover.
#include "combat/props/ItemView.h"

namespace Game {

// Derives from ItemMoveableView because ItemModule casts to that class before pushing a prop whose
// move type is Moveable.
class CardBoardView final : public ItemMoveableView {
public:
    CardBoardView() { _itemType = Game::ItemType::CardBoard; }
    CardBoardView(const CardBoardView& other) = default;
    static void Describe(Engine::ComponentType<CardBoardView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<CardBoardView>(); }
};

// Besides being drawn as a general prop, this kind is requested by type in
// ItemModule::TakeNearItem, where it fills the MaxCountBoxes quota.
class DumpsterView final : public ItemMoveableView {
public:
    DumpsterView() { _itemType = Game::ItemType::Dumpster; }
    DumpsterView(const DumpsterView& other) = default;
    static void Describe(Engine::ComponentType<DumpsterView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<DumpsterView>(); }
};

class MailBoxView final : public ItemMoveableView {
public:
    MailBoxView() { _itemType = Game::ItemType::MailBox; }
    // The defaulted copy goes through ItemView's copy constructor, so the handlers on the source's
    // ITEM_HIT are left behind.
    MailBoxView(const MailBoxView& other) = default;
    static void Describe(Engine::ComponentType<MailBoxView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<MailBoxView>(); }
};

class RoadConeView final : public ItemMoveableView {
public:
    RoadConeView() { _itemType = Game::ItemType::RoadCone; }
    RoadConeView(const RoadConeView& other) = default;
    static void Describe(Engine::ComponentType<RoadConeView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<RoadConeView>(); }
};

class RubbishBinView final : public ItemMoveableView {
public:
    RubbishBinView() { _itemType = Game::ItemType::RubbishBin; }
    RubbishBinView(const RubbishBinView& other) = default;
    static void Describe(Engine::ComponentType<RubbishBinView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<RubbishBinView>(); }
};

// Its base constructor already sets NotMoveable, so a hit stops at the move type check and never
// reaches SetImpulse.
class LetterBoxView final : public ItemNotMoveableView {
public:
    LetterBoxView() { _itemType = Game::ItemType::LetterBox; }
    LetterBoxView(const LetterBoxView& other) = default;
    static void Describe(Engine::ComponentType<LetterBoxView>& t);
    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    UI::Pool::ComponentType PoolType() const override { return ExactType<LetterBoxView>(); }
};

} // namespace Game
