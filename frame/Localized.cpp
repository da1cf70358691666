/*
 * Applies a layout node's language settings. Configure reads and checks the fields; Awake then
 * applies visibility and text in both modes and stops there for Japanese, so place and picture
 * change only overseas. A setting that is not allowed, or one whose element the node lacks, throws
 * a ContentError.
 */
#include "frame/Localized.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"
#include "frame/AtlasSprite.h"
#include "frame/Initializer.h"
#include "frame/Texts.h"

ENGINE_REGISTER_COMPONENT(Localized);

void Localized::Configure(const nlohmann::json& f) {
    if (f.contains("english"))
        throw engine::ContentError("Localized \"english\" is gone: name the text's key in \"text\" (content/Texts)");
    text = f.value("text", text);
    textLanguage = f.value("textLanguage", textLanguage);
    atlas = f.value("atlas", atlas);
    sprite = f.value("sprite", sprite);
    only = f.value("only", only);
    // An optional, so a place of [0, 0] still counts as set and differs from no place at all.
    if (f.contains("pos")) pos = engine::Vec2{f["pos"][0].get<float>(), f["pos"][1].get<float>()};
    if (!only.empty() && only != "Japanese" && only != "Overseas")
        throw engine::ContentError("Localized \"only\" must be \"Japanese\" or \"Overseas\", not \"" + only + "\"");
}

void Localized::Awake() {
    const bool japanese = Initializer::IsJapanese();
    // Hides on a mismatch and never activates: "Overseas" on a Japanese device gives false !=
    // true, so the node goes inactive.
    if (!only.empty() && (only == "Japanese") != japanese) node().SetActive(false);
    if (!text.empty()) {
        auto* element = node().GetComponent<engine::Text>();
        if (!element) throw engine::ContentError(node().name() + ": a text key but no text element");
        element->text = textLanguage.empty() ? Texts::Get(text) : Texts::GetIn(textLanguage, text);
    }
    if (japanese) return;
    // The layout's depth is kept; only x and y are replaced.
    if (pos) node().localPosition = {pos->x, pos->y, node().localPosition.z};
    if (!sprite.empty()) {
        auto* graphic = node().GetComponent<engine::Graphic>();
        if (!graphic) throw engine::ContentError(node().name() + ": an English picture but no image");
        // A missing sprite is logged by the resources and leaves the picture as it was.
        if (auto picture = AtlasSprite::LoadTwinnedSprite(atlas, sprite)) graphic->SetSprite(std::move(picture));
    }
}
