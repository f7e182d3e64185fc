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
