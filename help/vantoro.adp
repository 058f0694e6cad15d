<?xml version="1.0" encoding="UTF-8"?>
<!-- Help profile of Vantoro: the title, the start page and the pages in reading order. -->
<profile>
  <title>Vantoro Help</title>
  <startpage>index.html</startpage>
  <page file="index.html">Contents</page>
  <page file="getting-started.html">Getting started</page>
  <page file="browsing.html">Browsing and the detail pane</page>
  <page file="editing.html">Editing, moving and deleting</page>
  <page file="reports.html">Reports and printing</page>
  <page file="finding.html">Finding and exporting</page>
  <page file="files.html">Inventory files</page>
  <page file="backups.html">Backups and undo</page>
  <page file="faq.html">Questions and answers</page>
</profile>
