// Fills a label from a path into the language table when it is created (and, if asked, each time it
// is enabled), unless code has put text in directly: then automatic refreshes leave that text alone
// until a new path is set.
#pragma once
#include "engine/render/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "localization/LocalizedString.h"
#include "localization/ui/TextTransform.h"
#include <string>

namespace Halverd::Localization::UI {

class LocalizedText : public Engine::Component {
public:
    /// The label to fill; not owned. Found on the same object when not set.
    Engine::Ref<Engine::Label> m_Text;
    std::string m_Path;
    /// Optional composite format around the found text ("{0}").
    std::string m_Format;
    TextTransform m_TextTransform = TextTransform::None;
    /// Refresh each time the component is enabled (not only when it is created).
    bool m_UpdateOnEnable = false;

    Engine::Label* TextField() const { return m_Text.get(); }
    const std::string& Path() const { return m_Path; }
    /// Stores the path without refreshing the label.
    void SetPath(std::string path) { m_Path = std::move(path); }
    const std::string& Format() const { return m_Format; }
    void SetFormat(std::string format) { m_Format = std::move(format); }
    TextTransform GetTextTransform() const { return m_TextTransform; }
    void SetTextTransform(TextTransform transform) { m_TextTransform = transform; }

    /// The component's fields as a LocalizedString.
    LocalizedString GetLocalizedString() const { return LocalizedString(m_Format, m_Path, m_TextTransform); }
    /// Shows the value's text directly (direct mode) without storing its path.
    void SetLocalizedString(const LocalizedString& value) { SetTextDirect(value); }
    /// The label's current text; empty without a label.
    std::string Text() const;
    /// Puts the text in the label as it is: no format, no transform, the mode unchanged.
    void SetText(std::string text);

    /// Refreshes the label from the path (the found text in the format, or the path itself, transformed).
    void UpdateText();
    /// Returns to localized mode with the new path and refreshes.
    void SetPathAndUpdate(std::string path);
    /// Direct mode: the text (placed in the format when there is one) with the component's transform.
    void SetTextDirect(const std::string& text) { SetTextDirect(text, m_TextTransform); }
    void SetTextDirect(const char* text) { SetTextDirect(std::string(text ? text : "")); }
    void SetTextDirect(const std::string& text, TextTransform transform);
    /// Direct mode: the value's own text.
    void SetTextDirect(const LocalizedString& value);
    /// No label, or a label with empty text.
    bool IsNullOrEmpty() const;

    void Awake() override;
    void OnEnable() override;
    /// Editing tools call this after changing the settings: refreshes unless text was set directly.
    void OnValidate();

private:
    bool FindLabel();
    bool mDirectSet = false;
};

} // namespace Halverd::Localization::UI
