#pragma once
// InputField: single-line text entry. A click focuses it (it becomes the selected object); typed
// text is appended at the end, backspace removes the last character, submit (enter) ends the edit.
// A pointer-down elsewhere also ends the edit. Text is UTF-8; characterLimit counts characters
// (code points), never splitting one. The content type filters what may be typed or set.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

enum class InputContentType {
  Standard,       // any printable text
  IntegerNumber,  // digits, with a leading minus sign
  DecimalNumber,  // digits and one decimal point, with a leading minus sign
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
 public:
  Event<std::string> onValueChanged;  // after every change of the text
  Event<std::string> onEndEdit;       // when an edit ends (submit or focus lost)

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the character limit; raises onValueChanged when the
  // text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  // 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  InputContentType contentType() const { return contentType_; }
  void SetContentType(InputContentType type);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  // Shown while the text is empty.
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnBackspace() override;
  void OnSubmit() override;

  // `text` filtered for `type` and cut to `limit` characters (0: no limit).
  static std::string Filter(std::string_view text, InputContentType type, int limit);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(std::string text, bool notify);
  void UpdateDisplay();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  bool focused_ = false;
};
