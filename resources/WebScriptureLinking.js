// Sends the text of the page's blocks for scripture tagging and reports the
// verse links under the mouse and the selection.
(function () {
  var tags = ['H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'LI', 'P', 'SPAN'];
  var chars = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
  function newId() {
    var id = 'BW_';
    for (var i = 0; i < 6; i++) id += chars.charAt(Math.floor(Math.random() * chars.length));
    return id;
  }
  function walk(element) {
    for (var child = element.lastElementChild; child; child = child.previousElementSibling) {
      if (tags.indexOf(child.tagName) >= 0) {
        if (child.innerHTML.length >= 4) {
          if (!child.id) child.id = newId();
          window.webkit.messageHandlers.%@.postMessage({theText: child.innerHTML, theFrame: '', theIndex: child.id});
        }
      } else {
        walk(child);
      }
    }
  }
  window.replaceTheNode = function (frame, index, html) {
    var node = document.getElementById(index);
    if (node) node.innerHTML = html;
  };
  function verseOf(target) {
    var node = target && target.closest ? target.closest('[id^="Quorva,"]') : null;
    if (!node) return null;
    var parts = node.id.split(',');
    return parts.length === 4 ? parts : null;
  }
  document.addEventListener('mouseover', function (e) {
    var v = verseOf(e.target);
    if (v) window.webkit.messageHandlers.%@.postMessage({'webview.hyper.versionNum LONGINT': parseInt(v[1], 10), 'webview.hyper.firstVerse LONGINT': parseInt(v[2], 10), 'webview.hyper.lastVerse LONGINT': parseInt(v[3], 10)});
  });
  document.addEventListener('click', function (e) {
    if (verseOf(e.target)) window.webkit.messageHandlers.%@.postMessage('');
  });
  document.addEventListener('mouseout', function (e) {
    if (verseOf(e.target)) window.webkit.messageHandlers.%@.postMessage('');
  });
  document.addEventListener('selectionchange', function () {
    window.webkit.messageHandlers.%@.postMessage({theText: String(window.getSelection())});
  });
  if (document.body) walk(document.body);
})();
