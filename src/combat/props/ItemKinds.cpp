/*
 * Binds the scene fields of the plain props and puts pooled ones back as new. Each
 * SetStartParameters runs the base reset first, which stops the body and clears the type to None,
 * and then writes the kind's own type and move type. ItemModule picks its reactions and its
 * downcasts by those two values, so they must match the class.
 */
#include "combat/props/ItemKinds.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game {

void CardBoardView::Describe(Engine::ComponentType<CardBoardView>& t) {
    t.Inherit(&ItemView::Describe);
}
void CardBoardView::SetStartParameters() {
    ItemView::SetStartParameters();
    // Written after the base call; the other way round the prop would stay None and match no case
    // in ItemModule.
    _itemType = Game::ItemType::CardBoard;
    _moveType = ItemMoveType::Moveable;
}

void DumpsterView::Describe(Engine::ComponentType<DumpsterView>& t) {
    t.Inherit(&ItemView::Describe);
}
void DumpsterView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::Dumpster;
    _moveType = ItemMoveType::Moveable;
}

void MailBoxView::Describe(Engine::ComponentType<MailBoxView>& t) {
    t.Inherit(&ItemView::Describe);
}
void MailBoxView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::MailBox;
    _moveType = ItemMoveType::Moveable;
}

void RoadConeView::Describe(Engine::ComponentType<RoadConeView>& t) {
    t.Inherit(&ItemView::Describe);
}
void RoadConeView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::RoadCone;
    _moveType = ItemMoveType::Moveable;
}

void RubbishBinView::Describe(Engine::ComponentType<RubbishBinView>& t) {
    t.Inherit(&ItemView::Describe);
}
void RubbishBinView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::RubbishBin;
    _moveType = ItemMoveType::Moveable;
}

// The optional body may be null, which the base reset allows for.
void LetterBoxView::Describe(Engine::ComponentType<LetterBoxView>& t) {
    // Fixed to the pavement: no body.
    t.Inherit(&ItemView::Describe).Optional("Rigidbody");
}
void LetterBoxView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::LetterBox;
    _moveType = ItemMoveType::NotMoveable;
}

} // namespace Game
