#pragma once
// Registers the game's scenes with the engine and names the first one.

#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantBoardDrop;
class BrevantBoardHandler;
class BrevantGGuideHandUI;
class BrevantGIngameTUTHandler;
class BrevantGOverlayMenu;

/// Registers "LoadingScene" and "IngameScene".
void RegisterScenes();

/// Builds the battle scene into the current scene: camera, background, castles, hero, flags,
/// holders, catalogs, effects and the level manager with its references set.
void BuildIngameScene();

/// The overlay canvas above the board: the tutorial bar ("TUTBar"), the pointing hand ("TUTHand")
/// with its arrow ("TUTArrow"), and the overlay menu carrying the tutorial handler.
BrevantGOverlayMenu* BuildTutorialOverlay();

/// The board's drag hint ("GuideHand") on the board's canvas, drawn above the tray.
BrevantGGuideHandUI* BuildGuideHand(BrevantBoardHandler& board);

/// Lets the tutorial gate the board's drags: refused while the handler shows, only the guided
/// shape while the guide hand follows one. Either may be null (no gate from it).
void LinkBoardTutorial(BrevantBoardDrop& board, BrevantGIngameTUTHandler* tutHandler,
                       BrevantGGuideHandUI* guideHand);

/// LinkBoardTutorial plus the board's buttons asking the handler, and the board's guide hand.
void LinkBoardTutorial(BrevantBoardHandler& board, BrevantGIngameTUTHandler* tutHandler,
                       BrevantGGuideHandUI* guideHand);

/// Fires a unit card into the running battle as the board would, for runs without a board
/// (tests, tools): the catalog's card of that kind and id, at level lvl, goes to the level
/// manager's ExcuteCard. False (logged) when the battle is not ready to play or there is no such
/// card.
bool FireBattleCard(ShapeInfoType type, int id, int lvl);

} // namespace Brevant
