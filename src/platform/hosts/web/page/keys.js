'use strict';
// Keys for devices without a keyboard: a row of on-screen keys for what the
// program's menus, forms and pictures need, shown by default on touch-only
// devices and hidden or shown with a button, and the system keyboard for
// text through a hidden input field that keeps the focus while it is on.
const vekraumKeys = (() => {
  const kShift = 1;
  // [label, key, code, modifiers]; a bare string is a character key.
  const kGroups = [
    ['Tasten zum Bewegen', [
      ['Esc', 'Escape', 'Escape'], ['Tab', 'Tab', 'Tab'], ['⇧Tab', 'Tab', 'Tab', kShift],
      ['←', 'ArrowLeft', 'ArrowLeft'], ['↑', 'ArrowUp', 'ArrowUp'], ['↓', 'ArrowDown', 'ArrowDown'],
      ['→', 'ArrowRight', 'ArrowRight'], ['Bild↑', 'PageUp', 'PageUp'], ['Bild↓', 'PageDown', 'PageDown'],
      ['Pos1', 'Home', 'Home'], ['Ende', 'End', 'End'], ['⌫', 'Backspace', 'Backspace'], ['Entf', 'Delete', 'Delete'],
      ['Eingabe ↵', 'Enter', 'Enter'],
    ]],
    ['Zahlen und Zeichen', [...'0123456789-+/,.()^', ['Leer', ' ', 'Space']]],
    ['Funktionstasten', Array.from({length: 10}, (_, i) => ['F' + (i + 1), 'F' + (i + 1), 'F' + (i + 1)])],
    ['Buchstaben', [...'abcdefghijklmnopqrstuvwxyz'].map(letter => [letter.toUpperCase(), letter,
                                                                   'Key' + letter.toUpperCase()])],
  ];
  const kShownSetting = 'vekraum-keys-shown';

  const row = document.getElementById('keys');
  const toggle = document.getElementById('keys-toggle');
  const typeIn = document.getElementById('type-in');
  let typing = false;  // the system keyboard is wanted: the input keeps the focus

  function keyButton(entry) {
    const [label, key, code, modifiers] = typeof entry === 'string' ? [entry, entry, ''] : entry;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.onclick = () => {
      vekraumPage.sendKey(key, code, modifiers || 0);
      if (typing) typeIn.focus();
    };
    return button;
  }

  function build() {
    for (const [name, entries] of kGroups) {
      const group = document.createElement('div');
      group.className = 'key-group';
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', name);
      group.append(...entries.map(keyButton));
      row.append(group);
    }
    const keyboard = document.createElement('button');
    keyboard.type = 'button';
    keyboard.id = 'system-keyboard';
    keyboard.textContent = '⌨ Tastatur';
    keyboard.title = 'Die Tastatur des Geräts für Text';
    keyboard.onclick = () => {
      typing = true;
      typeIn.focus();
    };
    const hide = document.createElement('button');
    hide.type = 'button';
    hide.textContent = 'Tasten ausblenden';
    hide.onclick = () => show(false);
    row.lastChild.append(keyboard, hide);
  }

  function show(shown) {
    row.hidden = !shown;
    toggle.setAttribute('aria-pressed', String(shown));
    try { localStorage.setItem(kShownSetting, shown ? '1' : '0'); } catch (error) { /* not kept */ }
    if (!shown) {
      typing = false;
      typeIn.blur();
    }
    dispatchEvent(new Event('resize'));  // the picture gets the room
  }

  // A device that cannot hover and points coarsely has no keyboard, as far as
  // the page can tell; the user's own choice counts first.
  function shownAtStart() {
    let setting = null;
    try { setting = localStorage.getItem(kShownSetting); } catch (error) { /* none */ }
    if (setting !== null) return setting === '1';
    return matchMedia('(hover: none) and (pointer: coarse)').matches;
  }

  // What the system keyboard types. Keys with a name come as key events;
  // virtual keyboards send most text only as input, which is typed character
  // by character and then cleared.
  function connectTypeIn() {
    typeIn.addEventListener('keydown', event => {
      if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
      if (vekraumPage.sendKey(event.key, event.code, vekraumPage.modifiersOf(event))) event.preventDefault();
    });
    const typeText = text => {
      for (const character of text || '') vekraumPage.sendKey(character, '', 0);
    };
    typeIn.addEventListener('input', event => {
      if (event.isComposing) return;
      if (event.inputType === 'deleteContentBackward') vekraumPage.sendKey('Backspace', 'Backspace', 0);
      else if (event.inputType === 'insertLineBreak') vekraumPage.sendKey('Enter', 'Enter', 0);
      else typeText(event.data);
      typeIn.value = '';
    });
    typeIn.addEventListener('compositionend', event => {
      typeText(event.data);
      typeIn.value = '';
    });
    typeIn.addEventListener('blur', event => {
      if (typing && event.relatedTarget && !row.contains(event.relatedTarget)) typing = false;
    });
  }

  build();
  connectTypeIn();
  toggle.onclick = () => show(row.hidden);
  show(shownAtStart());
  return {show};
})();
