'use strict';
// What was printed, as paper: the pages the program's printer layout gives
// (A4, in points, runs of characters each stretched to its cells) drawn as
// SVG in a print view that opens the browser's print dialog, and the same
// pages as a self-contained HTML file to download.
const vekraumPrintView = (() => {
  const kPageWidthPt = 595.276;
  const kPageHeightPt = 841.89;
  const kFaces = '\'DejaVu Sans Mono\', \'Liberation Mono\', \'Courier New\', monospace';
  // Every sheet, on screen and on paper; the print dialog prints only the sheets.
  const kSheetStyle = '@page { size: A4; margin: 0; }\n' +
      '.sheet { display: block; width: 210mm; height: 297mm; background: #fff; margin: 0 auto 8mm; ' +
      'box-shadow: 0 0 6px #000; }\n' +
      '@media print { .sheet { margin: 0; box-shadow: none; break-after: page; } }\n';

  const escaped = text => text.replace(/[&<>"]/g, c => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);
  const number = value => String(Math.round(value * 100) / 100);

  function runMarkup([x, baseline, width, height, bold, text]) {
    const length = [...text].length * width;
    return '<text x="' + number(x) + '" y="' + number(baseline) + '" font-size="' + number(height) +
           '" textLength="' + number(length) + '" lengthAdjust="spacingAndGlyphs"' +
           (bold ? ' font-weight="bold"' : '') + '>' + escaped(text) + '</text>';
  }

  // The pages (as WebPrintPages gives them) as one SVG sheet each.
  function pagesMarkup(pages) {
    return pages.map((runs, index) =>
        '<svg class="sheet" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + kPageWidthPt + ' ' + kPageHeightPt +
        '" role="img" aria-label="Seite ' + (index + 1) + '"><g font-family="' + kFaces + '" fill="#000">' +
        runs.map(runMarkup).join('') + '</g></svg>').join('\n');
  }

  function htmlDocument(title, markup) {
    return '<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n<title>' + escaped(title) +
           '</title>\n<style>\nbody { margin: 0; padding: 8mm 0; background: #888; }\n' + kSheetStyle +
           '@media print { body { padding: 0; background: #fff; } }\n</style>\n</head>\n<body>\n' + markup +
           '\n</body>\n</html>\n';
  }

  const view = document.getElementById('print-view');

  // Shows the pages and opens the browser's print dialog over them.
  function open(title, markup) {
    document.getElementById('print-title').textContent = title;
    document.getElementById('print-pages').innerHTML = markup;
    if (!view.open) view.showModal();
    // The dialog opens once the view is drawn.
    requestAnimationFrame(() => setTimeout(() => window.print(), 0));
  }

  function connect() {
    const style = document.createElement('style');
    style.textContent = kSheetStyle;
    document.head.append(style);
    document.getElementById('print-now').onclick = () => window.print();
    document.getElementById('print-close').onclick = () => view.close();
  }

  connect();
  return {pagesMarkup, htmlDocument, open, isOpen: () => view.open};
})();
