/*
 * Keeps the text of an entry field well-formed and within its content type and limit. Setters and
 * typed input pass through Filter, and every edit ends in Apply, which stores the text, refreshes
 * the display and raises the change event. Focus is shared with the EventSystem: activating
 * selects this object, and submit, deselection or disabling all end the edit through
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut sequences).
size_t SequenceLength(std::string_view text, size_t i, char32_t& codePoint) {
  // Unsigned, because a plain char may be negative and would then pass the ASCII test below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and should have
  // been one byte.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Builds the result one code point at a time, judging each against what has been kept so far, so a
// minus sign passes only as the first kept character and only the first point survives: "-1.2.3"
// as DecimalNumber gives "-1.23". Rejected characters don't count towards the limit.
std::string InputField::Filter(std::string_view text, InputContentType type, int limit) {
  std::string out;
  int count = 0;
  bool hasPoint = false;
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = SequenceLength(text, i, c);
    if (length == 0) {  // not UTF-8: drop the byte
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // read.
      ++i;
      continue;
    }
    const std::string_view piece = text.substr(i, length);
    i += length;
    if (limit > 0 && count >= limit) break;
    bool keep = false;
    switch (type) {
      case InputContentType::Standard: keep = c >= 0x20 && c != 0x7F; break;
      case InputContentType::IntegerNumber: keep = IsDigit(c) || (c == '-' && out.empty()); break;
      case InputContentType::DecimalNumber:
        keep = IsDigit(c) || (c == '-' && out.empty()) || (c == '.' && !hasPoint);
        if (c == '.' && keep) hasPoint = true;
        break;
    }
    if (!keep) continue;
    out.append(piece);
    ++count;
  }
  return out;
}

void InputField::SetText(std::string_view text) {
  Apply(Filter(text, contentType_, characterLimit_), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  Apply(Filter(text, contentType_, characterLimit_), false);
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0 and so lifts the limit; a smaller one cuts the present text at
  // once.
  characterLimit_ = std::max(limit, 0);
  Apply(Filter(text_, contentType_, characterLimit_), true);
}

void InputField::SetContentType(InputContentType type) {
  contentType_ = type;
  // The present text is filtered again: "1.5" turns into "15" on a switch to IntegerNumber.
  Apply(Filter(text_, contentType_, characterLimit_), true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateDisplay();
}

void InputField::ActivateInputField() {
  if (focused_ || !isLive() || !IsInteractable()) return;
  focused_ = true;
  engine().System<EventSystem>().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before deselecting, because that calls OnDeselect, which comes back here; the second
  // call then returns early and onEndEdit is raised once.
  focused_ = false;
  if (EventSystem* events = engine().FindSystem<EventSystem>();
      events && events->selectedGameObject() == &gameObject()) {
    events->SetSelectedGameObject(nullptr);
  }
  onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || !IsInteractable()) return;
  // The whole text is filtered rather than the new part alone, so the limit and the position rules
  // see what is already there: "-3" typed after "12" in an integer field gives "123".
  std::string combined = text_;
  combined.append(utf8);
  Apply(Filter(combined, contentType_, characterLimit_), true);
}

void InputField::OnBackspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // The text is well-formed UTF-8: drop continuation bytes, then the lead byte.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  // For "aé" (61 C3 A9) end stops at 1, leaving "a".
  Apply(text_.substr(0, end), true);
}

void InputField::OnSubmit() { DeactivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateDisplay();
}

void InputField::OnDisable() {
  // Ends a running edit first, so listeners still get onEndEdit when the field is disabled while
  // focused.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Apply(std::string text, bool notify) {
  // Equal text stops here, so a listener that sets the same value again doesn't start an endless
  // round of events.
  if (text == text_) return;
  text_ = std::move(text);
  UpdateDisplay();
  if (notify) onValueChanged.Raise(text_);
}

void InputField::UpdateDisplay() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}
