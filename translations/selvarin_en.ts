<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>ChartTexts</name>
    <message>
        <source>Использованная длина</source>
        <translation>Length used</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>объем %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>лучший: %1</source>
        <translation>best: %1</translation>
    </message>
    <message>
        <source>помещается</source>
        <translation>fits</translation>
    </message>
    <message>
        <source>не помещается</source>
        <translation>does not fit</translation>
    </message>
    <message>
        <source>граница</source>
        <translation>frontier</translation>
    </message>
    <message>
        <source>объем</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>График вариантов</source>
        <translation>Chart of the selections</translation>
    </message>
    <message>
        <source>Вариантов: %1, помещаются: %2.</source>
        <translation>Selections: %1, fitting: %2.</translation>
    </message>
    <message>
        <source> Лучший: %1, длина %2, приоритет %3.</source>
        <translation> Best: %1, length %2, priority %3.</translation>
    </message>
    <message>
        <source>жадный выбор</source>
        <translation>greedy choice</translation>
    </message>
</context>
<context>
    <name>CommandLineTexts</name>
    <message>
        <source>стандартный ввод</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>файл больше %1 МБ: это не файл задачи, программа его не читает</source>
        <translation>the file is larger than %1 MB: it is not a problem file, the program does not read it</translation>
    </message>
    <message>
        <source>это не обычный файл, а канал или устройство: задача читается из файла</source>
        <translation>this is not a regular file but a pipe or a device: a problem is read from a file</translation>
    </message>
    <message>
        <source>столбец «%1»: </source>
        <translation>column “%1”: </translation>
    </message>
    <message>
        <source>стандартный вывод закрыт: результаты некуда записать (укажите файл в --output)</source>
        <translation>standard output is closed: the results have nowhere to go (name a file with --output)</translation>
    </message>
    <message>
        <source>стандартный вывод</source>
        <translation>standard output</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»: окна открывают одну задачу</source>
        <translation>extra argument “%1”: the windows open one problem</translation>
    </message>
    <message>
        <source>неизвестный язык «%1»: --language ru или --language en</source>
        <translation>unknown language “%1”: --language ru or --language en</translation>
    </message>
    <message>
        <source>название кодировки</source>
        <translation>the name of an encoding</translation>
    </message>
    <message>
        <source>название формата</source>
        <translation>the name of a format</translation>
    </message>
    <message>
        <source>имя файла</source>
        <translation>a file name</translation>
    </message>
    <message>
        <source>после --%1 нужно %2</source>
        <translation>--%1 needs %2 after it</translation>
    </message>
    <message>
        <source>параметр «%1» не принимает значения</source>
        <translation>the option “%1” takes no value</translation>
    </message>
    <message>
        <source>параметр --%1 указан дважды</source>
        <translation>the option --%1 is given twice</translation>
    </message>
    <message>
        <source>файл «%1» открывают окна (%2 без параметров); для решения без окон нужен --solve</source>
        <translation>the file “%1” is opened by the windows (%2 without options); solving without windows needs --solve</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>extra argument “%1”</translation>
    </message>
    <message>
        <source>нет параметра --solve</source>
        <translation>the option --solve is missing</translation>
    </message>
    <message>
        <source>неизвестный формат «%1»: нужен text, tsv или json</source>
        <translation>unknown format “%1”: text, tsv or json is needed</translation>
    </message>
    <message>
        <source>неизвестная кодировка «%1»: нужна cp1251 или utf-8</source>
        <translation>unknown encoding “%1”: cp1251 or utf-8 is needed</translation>
    </message>
    <message>
        <source>--encoding не сочетается с --format json: JSON всегда в UTF-8</source>
        <translation>--encoding does not go with --format json: JSON is always UTF-8</translation>
    </message>
    <message>
        <source>--chart пишет файл .png или .svg, а не «%1»</source>
        <translation>--chart writes a .png or .svg file, not “%1”</translation>
    </message>
    <message>
        <source>%1 называет сам файл задачи «%2»: результаты заменили бы задачу</source>
        <translation>%1 names the problem file itself “%2”: the results would replace the problem</translation>
    </message>
    <message>
        <source>Подробнее: %1 --help</source>
        <translation>More: %1 --help</translation>
    </message>
    <message>
        <source>стандартный вывод: %1</source>
        <translation>standard output: %1</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>папка не найдена или имя файла неверно</source>
        <translation>folder not found or invalid file name</translation>
    </message>
    <message>
        <source>слишком много открытых файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>доступ запрещён</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>неверный дескриптор файла</source>
        <translation>invalid file handle</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>канал закрыт</source>
        <translation>the pipe is closed</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>недопустимое имя файла</source>
        <translation>invalid file name</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода %1</source>
        <translation>input/output error %1</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>Использование:
  %1 --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ] [--format ФОРМАТ] [--encoding КОДИРОВКА]
      решает задачу из файла ЗАДАЧА без окон и записывает результаты в файл
      РЕЗУЛЬТАТЫ или на стандартный вывод; «-» вместо имени файла - стандартный
      ввод или вывод;
      ФОРМАТ: text - как их сохраняет «Сохранить результаты» (по умолчанию),
      tsv - строки через табуляцию с заголовком, как при копировании,
      json - объект с задачей, лучшим вариантом и всеми вариантами (всегда UTF-8);
      КОДИРОВКА text и tsv: cp1251 или utf-8; без --encoding в файл и в канал -
      cp1251, как в окнах, на терминал - кодировка терминала
  %1 --solve ЗАДАЧА [--report ОТЧЕТ.pdf] [--chart ГРАФИК.png|ГРАФИК.svg]
      [--output РЕЗУЛЬТАТЫ]
      также отчёт PDF и график PNG или SVG, как их сохраняют окна; с --report
      или --chart результаты пишутся, только если указан --output («-» -
      стандартный вывод)
  %1 --language ru|en ...
      язык сообщений, справки и файла результатов на этот запуск (иначе язык
      системы, в локали C - русский), также для окон
  %1 -h, --help       эта справка
  %1 -v, --version    версия программы
  %1 [ФАЙЛ]           окна программы; с ФАЙЛОМ - сразу с этой задачей
  «--» заканчивает параметры; параметры Qt для окон (-platform, -style...)
  без окон не действуют

Файл задачи (UTF-8 или Windows-1251): пустые строки и строки, начинающиеся с #,
пропускаются; одна строка «объем N» или «volume N», одна строка «предметов N»;
каждая другая строка - предмет: длина и приоритет через табуляцию, точку с запятой,
запятую или пробелы. Предметов от 4 до 13.

Код выхода: 0 - решено; 1 - задача нарушает правило программы; 2 - файл не
прочитать или не записать; 64 - неверная командная строка.
</source>
        <translation>Usage:
  %1 --solve PROBLEM [--output RESULTS] [--format FORMAT] [--encoding ENCODING]
      solves the problem in the file PROBLEM without windows and writes the
      results to the file RESULTS or to standard output; &quot;-&quot; for a file name is
      standard input or output;
      FORMAT: text - as &quot;Save results&quot; saves them (the default),
      tsv - tab-separated rows with a header, as the table is copied,
      json - an object with the problem, the best variant and every variant
      (always UTF-8);
      ENCODING of text and tsv: cp1251 or utf-8; without --encoding a file and
      a pipe get cp1251, as in the windows, a terminal its own character set
  %1 --solve PROBLEM [--report REPORT.pdf] [--chart CHART.png|CHART.svg]
      [--output RESULTS]
      also the PDF report and the PNG or SVG chart, as the windows save them;
      with --report or --chart the results are written only if --output is
      given (&quot;-&quot; for standard output)
  %1 --language ru|en ...
      the language of the messages, the help and the results file for this
      run (otherwise the system&apos;s, Russian in the C locale), for the windows too
  %1 -h, --help       this help
  %1 -v, --version    the program&apos;s version
  %1 [FILE]           the program&apos;s windows; with FILE, with that problem
  &quot;--&quot; ends the options; Qt&apos;s options for the windows (-platform, -style...)
  have no effect without windows

Problem file (UTF-8 or Windows-1251): empty lines and lines that begin with #
are skipped; one line &quot;volume N&quot;, one line &quot;items N&quot; (or their Russian
words); every other line is an item: its length and priority separated by a
tab, a semicolon, a comma or spaces. 4 to 13 items.

Exit status: 0 solved; 1 the problem breaks a rule of the program; 2 a file
cannot be read or written; 64 the command line is wrong.
</translation>
    </message>
    <message>
        <source>Лицензия MIT: программу можно свободно использовать, изменять и распространять.</source>
        <translation>MIT licence: the program may be used, changed and distributed freely.</translation>
    </message>
    <message>
        <source>не удалось загрузить рисование отчёта и графика: %1</source>
        <translation>could not load the drawing of the report and the chart: %1</translation>
    </message>
    <message>
        <source>не удалось открыть окна: нет доступного дисплея. Запустите программу в графическом сеансе или решите задачу без окон: --solve ЗАДАЧА</source>
        <translation>could not open the windows: no display is available. Start the program in a graphical session or solve the problem without windows: --solve PROBLEM</translation>
    </message>
    <message>
        <source>не удалось загрузить окна программы: %1</source>
        <translation>could not load the program&apos;s windows: %1</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>на месте резервной копии «%1» теперь ссылка</source>
        <translation>the backup “%1” has been replaced by a link</translation>
    </message>
    <message>
        <source>резервная копия «%1» не открывается (%2)</source>
        <translation>the backup “%1” cannot be opened (%2)</translation>
    </message>
    <message>
        <source>на месте резервной копии «%1» теперь не обычный файл</source>
        <translation>the backup “%1” has been replaced by something that is not a regular file</translation>
    </message>
    <message>
        <source>резервная копия «%1» принадлежит другому пользователю</source>
        <translation>the backup “%1” belongs to another user</translation>
    </message>
    <message>
        <source>на месте резервной копии «%1» теперь другой файл</source>
        <translation>the backup “%1” has been replaced by another file</translation>
    </message>
    <message>
        <source>резервная копия «%1» не читается (%2)</source>
        <translation>the backup “%1” cannot be read (%2)</translation>
    </message>
    <message>
        <source>резервная копия «%1» изменена после сохранения</source>
        <translation>the backup “%1” has changed since the save</translation>
    </message>
    <message>
        <source>на месте файла теперь ссылка</source>
        <translation>the file has been replaced by a link</translation>
    </message>
    <message>
        <source>файла больше нет</source>
        <translation>the file is gone</translation>
    </message>
    <message>
        <source>файл не открывается (%1)</source>
        <translation>the file cannot be opened (%1)</translation>
    </message>
    <message>
        <source>на месте файла теперь не обычный файл</source>
        <translation>the file has been replaced by something that is not a regular file</translation>
    </message>
    <message>
        <source>на месте файла теперь другой файл</source>
        <translation>the file has been replaced by another file</translation>
    </message>
    <message>
        <source>Сохранение файла «%1» ничего не потеряло, но %2.</source>
        <translation>Saving the file “%1” lost nothing, but %2.</translation>
    </message>
    <message>
        <source>Сохранение файла «%1» было прервано; прежнее содержимое вернуть нельзя: %2.</source>
        <translation>Saving the file “%1” was interrupted; its earlier content cannot be restored: %2.</translation>
    </message>
    <message>
        <source>Сохранение файла «%1» было прервано; его прежнее содержимое сохранено в «%2».</source>
        <translation>Saving the file “%1” was interrupted; its earlier content is kept in “%2”.</translation>
    </message>
    <message>
        <source>резервная копия «%1» не удаляется (%2)</source>
        <translation>the backup “%1” cannot be removed (%2)</translation>
    </message>
    <message>
        <source>Прежнее содержимое не возвращено: %1</source>
        <translation>The earlier content was not restored: %1</translation>
    </message>
    <message>
        <source>Файл записан, но, возможно, ещё не сохранён на диске: %1</source>
        <translation>The file is written, but it may not be on the disk yet: %1</translation>
    </message>
    <message>
        <source>Файл записан, но его резервная копия «%1» не удалена: %2</source>
        <translation>The file is written, but its backup “%1” was not removed: %2</translation>
    </message>
    <message>
        <source>%1. Прежнее содержимое файла сохранено в «%2»</source>
        <translation>%1. The earlier content of the file is kept in “%2”</translation>
    </message>
    <message>
        <source>прежнее содержимое файла сохранено в «%1»</source>
        <translation>the earlier content of the file is kept in “%1”</translation>
    </message>
    <message>
        <source>Файл не изменён: папка «%1» для резервных копий и записей о сохранении %2</source>
        <translation>The file is unchanged: the folder “%1” for backups and records of saves %2</translation>
    </message>
    <message>
        <source>не найдена: не задана домашняя папка</source>
        <translation>cannot be found: no home folder is set</translation>
    </message>
    <message>
        <source>не создаётся (%1)</source>
        <translation>cannot be created (%1)</translation>
    </message>
    <message>
        <source>— ссылка, а не папка</source>
        <translation>is a link, not a folder</translation>
    </message>
    <message>
        <source>— не папка</source>
        <translation>is not a folder</translation>
    </message>
    <message>
        <source>принадлежит другому пользователю</source>
        <translation>belongs to another user</translation>
    </message>
    <message>
        <source>открыта другим пользователям (права %1, нужны 700)</source>
        <translation>is open to other users (permissions %1, 700 are needed)</translation>
    </message>
    <message>
        <source>не найдена: не задана папка LOCALAPPDATA</source>
        <translation>cannot be found: the folder LOCALAPPDATA is not set</translation>
    </message>
    <message>
        <source>не создаётся</source>
        <translation>cannot be created</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Печать невозможна: в системе не установлен ни один принтер. Отчёт можно сохранить в файл PDF: «Файл → Сохранить отчёт (PDF)…»</source>
        <translation>Printing is not possible: no printer is installed on this system. The report can be saved as a PDF file: “File → Save Report (PDF)…”</translation>
    </message>
    <message>
        <source>Не удалось открыть справку </source>
        <translation>Could not open the help </translation>
    </message>
</context>
<context>
    <name>ProblemTexts</name>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>нет ни одной строки с длиной и приоритетом</source>
        <translation>there is no row with a length and a priority</translation>
    </message>
    <message>
        <source>«%1» не является целым числом без знака</source>
        <translation>“%1” is not an unsigned integer</translation>
    </message>
    <message>
        <source>«%1» не является целым числом: у него есть дробная часть</source>
        <translation>“%1” is not an integer: it has a fractional part</translation>
    </message>
    <message>
        <source>число «%1» больше 2147483647</source>
        <translation>the number “%1” is greater than 2147483647</translation>
    </message>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>лишнее значение «%1» после столбца «Приоритет»</source>
        <translation>extra value “%1” after the column “Priority”</translation>
    </message>
    <message>
        <source>это копия таблицы результатов (её первый столбец «Вектор»), а не таблица предметов</source>
        <translation>this is a copy of the results table (its first column is “Vector”), not a table of items</translation>
    </message>
    <message>
        <source>в строке заголовка нет столбца «%1»</source>
        <translation>the heading line has no column “%1”</translation>
    </message>
    <message>
        <source>оптимизируемый объем уже задан в строке %1</source>
        <translation>the volume to optimise is already given on line %1</translation>
    </message>
    <message>
        <source>в строке объема должно быть одно число</source>
        <translation>the volume line must hold one number</translation>
    </message>
    <message>
        <source>число предметов уже задано в строке %1</source>
        <translation>the number of items is already given on line %1</translation>
    </message>
    <message>
        <source>в строке числа предметов должно быть одно число</source>
        <translation>the line of the number of items must hold one number</translation>
    </message>
    <message>
        <source>в тексте есть нулевые символы (U+0000): это не текст таблицы</source>
        <translation>the text has null characters (U+0000): it is not the text of a table</translation>
    </message>
    <message>
        <source>файл в кодировке %1 или не текстовый: сохраните его в UTF-8 или Windows-1251</source>
        <translation>the file is in the %1 encoding or is not text: save it in UTF-8 or Windows-1251</translation>
    </message>
    <message>
        <source>Предметов должно быть от 4 до 13, а в %1 их %2</source>
        <translation>There must be 4 to 13 items, but the %1 has %2</translation>
    </message>
    <message>
        <source>тексте</source>
        <translation>text</translation>
    </message>
    <message>
        <source>файле</source>
        <translation>file</translation>
    </message>
    <message>
        <source>строк с предметами больше, чем предметов (%1)</source>
        <translation>there are more rows of items than items (%1)</translation>
    </message>
    <message>
        <source>сумма столбца превысила бы 2147483647</source>
        <translation>the column’s sum would exceed 2147483647</translation>
    </message>
    <message>
        <source>«%1» не является допустимым целым числом</source>
        <translation>“%1” is not a valid integer</translation>
    </message>
    <message>
        <source>Введите значение поля!</source>
        <translation>Enter the value of the field!</translation>
    </message>
    <message>
        <source>Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы</source>
        <translation>There is no point in solving this problem, as the volume to optimise is not less than the sum</translation>
    </message>
    <message>
        <source>Не задан оптимизируемый объем: нужна строка «объем N» или «volume N»</source>
        <translation>No volume to optimise is given: a line “volume N” is needed</translation>
    </message>
    <message>
        <source>заполнено строк: %1, а для решения нужны все</source>
        <translation>rows filled: %1, and solving needs all of them</translation>
    </message>
    <message>
        <source>Таблица значений не должна быть пустой</source>
        <translation>The table of values must not be empty</translation>
    </message>
    <message>
        <source>оптимизируемый объем «%1» не является целым числом: у него есть дробная часть</source>
        <translation>the volume to optimise “%1” is not an integer: it has a fractional part</translation>
    </message>
    <message>
        <source>непонятное слово «%1»: возможно, имелось в виду «%2»</source>
        <translation>unknown word “%1”: perhaps “%2” was meant</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>столбец «%1»</source>
        <translation>column “%1”</translation>
    </message>
    <message>
        <source>UTF-16 без метки порядка байтов</source>
        <translation>UTF-16 without a byte order mark</translation>
    </message>
    <message>
        <source>больше %1</source>
        <translation>more than %1</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ReportTexts</name>
    <message>
        <source>Selvarin: решение задачи о рюкзаке</source>
        <translation>Selvarin: solution of the knapsack problem</translation>
    </message>
    <message>
        <source>Не удалось начать печать</source>
        <translation>Could not start printing</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Предмет</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Объем - </source>
        <translation>Volume - </translation>
    </message>
    <message>
        <source>Оптимальный вариант</source>
        <translation>Optimal selection</translation>
    </message>
    <message>
        <source>Все варианты</source>
        <translation>All selections</translation>
    </message>
    <message>
        <source>Остаточная длина</source>
        <translation>Remaining length</translation>
    </message>
    <message>
        <source>Ранжированные варианты</source>
        <translation>Ranked selections</translation>
    </message>
</context>
<context>
    <name>ResultsTexts</name>
    <message>
        <source>Вектор</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Вектор - </source>
        <translation>Vector - </translation>
    </message>
    <message>
        <source>Остаточная длина - </source>
        <translation>Remaining length - </translation>
    </message>
    <message>
        <source>Приоритет - </source>
        <translation>Priority - </translation>
    </message>
</context>
<context>
    <name>SelectionTexts</name>
    <message>
        <source>ни одного предмета</source>
        <translation>no item</translation>
    </message>
    <message>
        <source>предмет </source>
        <translation>item </translation>
    </message>
    <message>
        <source>предметы </source>
        <translation>items </translation>
    </message>
    <message>
        <source>%1: длина %2 больше объема %3 на %4, приоритет %5</source>
        <translation>%1: length %2 exceeds the volume %3 by %4, priority %5</translation>
    </message>
    <message>
        <source>%1: длина %2 из объема %3, остаток %4, приоритет %5</source>
        <translation>%1: length %2 of the volume %3, remaining %4, priority %5</translation>
    </message>
    <message>
        <source>
в этой точке %1, лучший первым: %2</source>
        <translation>
at this point %1, the best first: %2</translation>
    </message>
    <message>
        <source>жадный выбор совпадает с лучшим: приоритет %1 (%2)</source>
        <translation>the greedy choice is the best: priority %1 (%2)</translation>
    </message>
    <message>
        <source>жадный выбор: приоритет %1 (%2), лучший: %3 (%4)</source>
        <translation>greedy choice: priority %1 (%2), best: %3 (%4)</translation>
    </message>
    <message>
        <source>при объеме %1 лучший приоритет %2</source>
        <translation>at the volume %1 the best priority is %2</translation>
    </message>
    <message numerus="yes">
        <source>%n вариантов</source>
        <comment>the number of selections</comment>
        <translation>
            <numerusform>%n selection</numerusform>
            <numerusform>%n selections</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SolverTexts</name>
    <message>
        <source>Оптимальное решение:</source>
        <translation>Optimal solution:</translation>
    </message>
    <message>
        <source>Вектор - </source>
        <translation>Vector - </translation>
    </message>
    <message>
        <source>Остаточная длина - </source>
        <translation>Remaining length - </translation>
    </message>
    <message>
        <source>Приоритет - </source>
        <translation>Priority - </translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Сохранение файла «%1» было прервано. Вернуть его прежнее содержимое?</source>
        <translation>Saving the file “%1” was interrupted. Restore its earlier content?</translation>
    </message>
    <message>
        <source>Сохранение файла «%1» ничего не потеряло, но %2. Удалите её сами, когда она не нужна.</source>
        <translation>Saving the file “%1” lost nothing, but %2. Delete it yourself when it is no longer needed.</translation>
    </message>
    <message>
        <source>Сохранение файла «%1» было прервано, но прежнее содержимое вернуть нельзя: %2. Файл и резервная копия оставлены как есть.</source>
        <translation>Saving the file “%1” was interrupted, but its earlier content cannot be restored: %2. The file and the backup are left as they are.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>&quot;Selvarin&quot;</source>
        <translation>&quot;Selvarin&quot;</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>2026, разработчики Selvarin</source>
        <translation>2026, the Selvarin developers</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Не удалось открыть адрес </source>
        <translation>Could not open the address </translation>
    </message>
</context>
<context>
    <name>TChart</name>
    <message>
        <source>номер %1 из %2</source>
        <translation>number %1 of %2</translation>
    </message>
    <message>
        <source>не помещается в объем %1</source>
        <translation>does not fit into the volume %1</translation>
    </message>
    <message>
        <source>Вектор %1: %2
</source>
        <translation>Vector %1: %2
</translation>
    </message>
</context>
<context>
    <name>TChartWindow</name>
    <message>
        <source>График вариантов</source>
        <translation>Chart of the selections</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Сохранить изображение…</source>
        <translation>&amp;Save Image…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Изображение PNG|*.png|Рисунок SVG|*.svg</source>
        <translation>PNG image|*.png|SVG drawing|*.svg</translation>
    </message>
    <message>
        <source>Вариант %1, строка %2 таблицы — %3</source>
        <translation>Selection %1, row %2 of the table — %3</translation>
    </message>
    <message>
        <source>Вариант %1 не помещается — %2</source>
        <translation>Selection %1 does not fit — %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Selvarin</source>
        <translation>Selvarin</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Введите</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source> удельную длину</source>
        <translation> the unit length</translation>
    </message>
    <message>
        <source>приоритет</source>
        <translation>the priority</translation>
    </message>
    <message>
        <source>Введите удельную длину</source>
        <translation>Enter the unit length</translation>
    </message>
    <message>
        <source>Введите приоритет</source>
        <translation>Enter the priority</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Добавить данные в таблицу</source>
        <translation>Add the data to the table</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить данные из последней ячейки</source>
        <translation>Delete the data of the last cell</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить таблицу</source>
        <translation>Clear the table</translation>
    </message>
    <message>
        <source>оптиизируемый объем</source>
        <translation>the volume to optimise</translation>
    </message>
    <message>
        <source>Введите оптимизируемый объем</source>
        <translation>Enter the volume to optimise</translation>
    </message>
    <message>
        <source>Добавить объем</source>
        <translation>Add volume</translation>
    </message>
    <message>
        <source>Нажмите для ввода объема</source>
        <translation>Click to enter the volume</translation>
    </message>
    <message>
        <source>Решение</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Ход решения</source>
        <translation>Solving progress</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Новый</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Открыть задачу…</source>
        <translation>&amp;Open Problem…</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Сохранить задачу…</source>
        <translation>&amp;Save Problem…</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>На&amp;зад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Задача Selvarin|*.selvarin</source>
        <translation>Selvarin problem|*.selvarin</translation>
    </message>
    <message>
        <source>|Все файлы|*</source>
        <translation>|All files|*</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open Problem</translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save Problem</translation>
    </message>
    <message>
        <source>задача</source>
        <translation>problem</translation>
    </message>
    <message>
        <source>Объем - </source>
        <translation>Volume - </translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Приоритет</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Введите значение в поле!</source>
        <translation>Enter a value in the field!</translation>
    </message>
    <message>
        <source>Введите значение поля</source>
        <translation>Enter the value of the field</translation>
    </message>
    <message>
        <source>Введите значение поля!</source>
        <translation>Enter the value of the field!</translation>
    </message>
    <message>
        <source>Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы</source>
        <translation>There is no point in solving this problem, as the volume to optimise is not less than the sum</translation>
    </message>
    <message>
        <source>Внимательно введите исходные данные!</source>
        <translation>Enter the input data carefully!</translation>
    </message>
    <message>
        <source>Нажмите для вывода решения</source>
        <translation>Click to show the solution</translation>
    </message>
    <message>
        <source>В буфере обмена нет строк с длиной и приоритетом</source>
        <translation>The clipboard holds no rows with a length and a priority</translation>
    </message>
    <message>
        <source>В перетащенном тексте нет строк с длиной и приоритетом</source>
        <translation>The dropped text holds no rows with a length and a priority</translation>
    </message>
    <message>
        <source>Ничего не вставлено: </source>
        <translation>Nothing pasted: </translation>
    </message>
    <message>
        <source>строка %1 таблицы</source>
        <translation>row %1 of the table</translation>
    </message>
    <message>
        <source>строка %1 вставленного текста</source>
        <translation>line %1 of the pasted text</translation>
    </message>
    <message>
        <source> (строка %1 вставленного текста)</source>
        <translation> (line %1 of the pasted text)</translation>
    </message>
    <message>
        <source>, столбец «%1»</source>
        <translation>, column “%1”</translation>
    </message>
    <message>
        <source>В поле вставляется одно число. Строки с длиной и приоритетом вставьте в таблицу: щёлкните таблицу и нажмите Ctrl+V</source>
        <translation>A field takes one number. Paste rows with a length and a priority into the table: click the table and press Ctrl+V</translation>
    </message>
    <message>
        <source>Задача не открыта: %1: %2</source>
        <translation>Problem not opened: %1: %2</translation>
    </message>
    <message>
        <source>Задача не открыта: %1%2: %3</source>
        <translation>Problem not opened: %1%2: %3</translation>
    </message>
    <message>
        <source>Таблица значений не должна быть пустой</source>
        <translation>The table of values must not be empty</translation>
    </message>
    <message>
        <source>строка %1 вставленного текста не помещается в таблицу (свободных строк: %2, строк для вставки: больше %2). Задачу с другим числом предметов откройте через «Файл → Открыть задачу…»</source>
        <translation>line %1 of the pasted text does not fit into the table (free rows: %2, rows to paste: more than %2). Open a problem with another number of items with “File → Open Problem…”</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Решение</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Оптимальный вариант</source>
        <translation>Optimal selection</translation>
    </message>
    <message>
        <source>Ранжированные варианты</source>
        <translation>Ranked selections</translation>
    </message>
    <message>
        <source>Selvarin</source>
        <translation>Selvarin</translation>
    </message>
    <message>
        <source> - это общий метод поиска решения. Метод начинает работу с определения верхней и нижней границ для исходной задачи. Множество переменных разбивается на несколько собственных подмножеств, объединение которых совпадает с исходным множеством. Далее алгоритм повторяется рекурсивно к каждой из полученных подзадач. Процесс поиска решения продолжается до тех пор, пока каждая из подзадач не будет решена или выкинута.</source>
        <translation> is a general method of searching for a solution. The method starts by finding upper and lower bounds for the original problem. The set of variables is divided into several proper subsets whose union is the original set. The algorithm is then repeated recursively for each of the subproblems obtained. The search goes on until every subproblem has been solved or discarded.</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;График</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Сохранить &amp;отчёт (PDF)…</source>
        <translation>Save &amp;Report (PDF)…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>На&amp;зад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Текстовый файл|*.txt|Текстовый файл UTF-8|*.txt</source>
        <translation>Text file|*.txt|UTF-8 text file|*.txt</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Документ PDF|*.pdf|Первая страница (PDF)|*.pdf</source>
        <translation>PDF document|*.pdf|First page (PDF)|*.pdf</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Выберите:</source>
        <translation>Choose:</translation>
    </message>
    <message>
        <source>Вас приветствует программа по решению задач комбинаторного программирования при помощи Selvarin.</source>
        <translation>Welcome to the program for solving combinatorial programming problems with Selvarin.</translation>
    </message>
    <message>
        <source>Пожалуйста, выберите количество элементов для решения Вашей задачи!</source>
        <translation>Please choose the number of items of your problem!</translation>
    </message>
    <message>
        <source>4 элемента</source>
        <translation>4 items</translation>
    </message>
    <message>
        <source>5 элементов</source>
        <translation>5 items</translation>
    </message>
    <message>
        <source>6 элементов</source>
        <translation>6 items</translation>
    </message>
    <message>
        <source>7 элементов</source>
        <translation>7 items</translation>
    </message>
    <message>
        <source>8 элементов</source>
        <translation>8 items</translation>
    </message>
    <message>
        <source>9 элементов</source>
        <translation>9 items</translation>
    </message>
    <message>
        <source>10 элементов</source>
        <translation>10 items</translation>
    </message>
    <message>
        <source>11 элементов</source>
        <translation>11 items</translation>
    </message>
    <message>
        <source>12 элементов</source>
        <translation>12 items</translation>
    </message>
    <message>
        <source>13 элементов</source>
        <translation>13 items</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
</context>
</TS>
