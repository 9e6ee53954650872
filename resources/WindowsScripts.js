// Reports the context menu, hovered links and mouse moves to the program.
(function () {
  document.addEventListener('contextmenu', function (e) {
    e.preventDefault();
    window.chrome.webview.postMessage({name: '%@'});
  });
  document.addEventListener('mouseover', function (e) {
    var link = e.target && e.target.closest ? e.target.closest('a[href]') : null;
    if (link) window.chrome.webview.postMessage({name: '%@', theLink: link.href});
  });
  document.addEventListener('mouseout', function (e) {
    var link = e.target && e.target.closest ? e.target.closest('a[href]') : null;
    if (link) window.chrome.webview.postMessage({name: '%@'});
  });
  document.addEventListener('mousemove', function () {
    window.chrome.webview.postMessage({name: '%@'});
  });
})();
